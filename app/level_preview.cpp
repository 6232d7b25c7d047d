/*
 * Steps through the levels, runs each just long enough to photograph it twice, and composes the
 * half-size pictures into one PNG. Frames are run after each reset and start so that the level and
 * the camera can settle before pixels are read. Pictures and sheet are plain RGBA buffers, and
 * pasting is a direct copy between them. The stored level number is put back afterwards, but the
 * game itself stays in the last level shown.
 */
#include "app/level_preview.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/game_session.h"
#include "camera/camera_behaviour.h"
#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/time/time.h"

namespace arcblade {

namespace {

constexpr int kLevelsPerRow = 4;
constexpr int kGap = 8;  // pixels between the pictures of the sheet

// Four bytes a pixel, rows without padding: pixel (x, y) begins at (y * width + x) * 4.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Frames until `seconds` of real time have passed (the camera settles).
void Settle(GameSession& game, double seconds) {
    const double until = engine::Time::RealTimeD() + seconds;
    // The cap of 600 frames ends the loop even if the clock stands still. It also means that above
    // 400 frames a second a 1.5 s wait ends early.
    for (int i = 0; i < 600 && engine::Time::RealTimeD() < until; ++i)
        game.Engine().Frame();
}

Picture Grab(engine::gl::GlRenderer& renderer) {
    Picture p{renderer.Width(), renderer.Height(), {}};
    renderer.ReadPixels(p.rgba);
    return p;
}

// The floor's extent from the level's "Ground" object: centre and size.
bool FloorOf(GameSession& game, engine::Vector3& centre, engine::Vector3& size) {
    engine::GameObject* ground = game.Engine().GetScene().FindObject("Ground");
    // On false, centre and size are left untouched.
    if (!ground) return false;
    centre = ground->GetTransform().Position();
    size = ground->GetTransform().LossyScale();
    return true;
}

// The camera put straight above the floor, looking down, the whole floor
// in view (the rig is stopped meanwhile so it does not take it back).
Picture TopDown(GameSession& game, engine::gl::GlRenderer& renderer) {
    engine::Camera* camera = engine::Camera::Main();
    CameraBehaviour* rig = CameraBehaviour::Instance();
    engine::Vector3 centre, size;
    // Without a camera or a floor the current view is taken instead, so each level still gets two
    // pictures.
    if (!camera || !FloorOf(game, centre, size)) return Grab(renderer);
    if (rig) rig->SetEnabled(false);
    // At distance d the view reaches d * tanHalf up and down from its middle. With a 60 degree
    // view (tanHalf 0.577), aspect 0.5625 and a floor 10 wide and 20 deep, depth needs 17.3 and
    // width 15.4; the larger, with the 15% margin, gives a height of 19.9.
    const float tanHalf = std::tan(engine::math::kDeg2Rad * camera->FieldOfView() * 0.5f);
    const float aspect = camera->Aspect() > 0 ? camera->Aspect() : 1.0f;
    // Floor depth along the screen's height, its width along the screen's width.
    const float height =
        1.15f * std::max(size.z * 0.5f / tanHalf, size.x * 0.5f / (tanHalf * aspect));
    engine::Transform& t = camera->GetTransform();
    const engine::Vector3 oldPosition = t.LocalPosition();
    const engine::Quaternion oldRotation = t.LocalRotation();
    t.SetPosition(centre + engine::Vector3(0, height, 0));
    t.SetRotation(engine::math::Euler(90, 0, 0));
    // One frame must be drawn from the new pose before the pixels are read, and the rig must
    // already be off by then.
    game.Engine().Frame();
    Picture p = Grab(renderer);
    t.SetLocalPosition(oldPosition);
    t.SetLocalRotation(oldRotation);
    if (rig) rig->SetEnabled(true);
    return p;
}

// Shrinks by keeping the first pixel of each scale by scale block, without averaging. At scale 2,
// source pixel (6, 4) lands at (x0 + 3, y0 + 2). Incomplete blocks at the edge are dropped, so a
// width of 541 gives 270 columns.
void Paste(const Picture& from, int scale, Picture& to, int x0, int y0) {
    for (int y = 0; y + scale <= from.height; y += scale)
        for (int x = 0; x + scale <= from.width; x += scale) {
            const int tx = x0 + x / scale, ty = y0 + y / scale;
            // Clips only on the right and at the bottom; x0 and y0 must not be negative.
            if (tx >= to.width || ty >= to.height) continue;
            const uint8_t* s = &from.rgba[size_t(y * from.width + x) * 4];
            uint8_t* d = &to.rgba[size_t(ty * to.width + tx) * 4];
            std::copy(s, s + 4, d);
        }
}

}  // namespace

bool WriteLevelPreview(GameSession& game, engine::gl::GlRenderer& renderer,
                       const std::filesystem::path& file, std::string& error) {
    QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
    if (!config) {
        error = "no GameConfig to read the level list from";
        return false;
    }
    std::vector<int> levels{-1};
    for (int i = 0; i < int(config->Levels.Levels.size()); ++i)
        levels.push_back(i);
    StorageManager* storage = StorageManager::Instance();
    QuillfenSDK::GameManager* manager = QuillfenSDK::GameManager::Instance();
    const int stored = storage->CurrentLevel();
    std::vector<std::pair<Picture, Picture>> shots;
    for (int level : levels) {
        storage->SetCurrentLevel(level);
        manager->ResetGame();
        Settle(game, 0.2);
        manager->StartGame();
        Settle(game, 1.5);
        // Taken before TopDown moves the camera. The pair is stored the other way round, so the
        // top-down view ends up on the left.
        Picture opening = Grab(renderer);
        shots.emplace_back(TopDown(game, renderer), std::move(opening));
    }
    storage->SetCurrentLevel(stored);

    // Half size, a pair per level, four levels to a row.
    const int w = renderer.Width() / 2, h = renderer.Height() / 2;
    const int pairWidth = 2 * w + kGap;
    const int columns = std::min<int>(kLevelsPerRow, int(shots.size()));
    // Rounds up: 6 levels give (6 + 3) / 4 = 2 rows. With a 540x960 window the pair is 548 wide
    // and the sheet 2272x1008.
    const int rows = (int(shots.size()) + kLevelsPerRow - 1) / kLevelsPerRow;
    Picture sheet;
    sheet.width = columns * pairWidth + (columns + 1) * kGap * 2;
    sheet.height = rows * h + (rows + 1) * kGap * 2;
    // Fills every byte with 40, alpha included; the loop below then makes each pixel opaque,
    // leaving a dark grey ground.
    sheet.rgba.assign(size_t(sheet.width) * sheet.height * 4, 40);
    for (size_t i = 3; i < sheet.rgba.size(); i += 4)
        sheet.rgba[i] = 255;
    for (size_t i = 0; i < shots.size(); ++i) {
        const int col = int(i) % kLevelsPerRow, row = int(i) / kLevelsPerRow;
        const int x = kGap * 2 + col * (pairWidth + kGap * 2);
        const int y = kGap * 2 + row * (h + kGap * 2);
        Paste(shots[i].first, 2, sheet, x, y);
        Paste(shots[i].second, 2, sheet, x + w + kGap, y);
    }
    if (!stbi_write_png(file.string().c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(),
                        sheet.width * 4)) {
        error = "can't write '" + file.string() + "'";
        return false;
    }
    return true;
}

}  // namespace arcblade
