/*
 * Tracks the place in a data file as a stack of steps and turns the first failure there into one
 * message line.
 */
#include "platform/assets/read_context.h"

#include "platform/assets/json_file.h"

namespace engine {

namespace {

// Names in messages come from the data: keep the message on one line and of
// a readable length whatever the file holds.
std::string OneLine(std::string text) {
    constexpr size_t kMaxLength = 1000;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, count as
    // below 0x20 and be replaced.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (text.size() > kMaxLength) {
        text.resize(kMaxLength);
        text += "...";
    }
    return text;
}

}  // namespace

ReadContext::ReadContext(std::string file, AssetDatabase* database)
    : m_File(std::move(file)), m_Database(database) {}

std::string ReadContext::Pointer() const {
    std::string out;
    for (const std::string& step : m_Path) {
        out += '/';
        out += step;
    }
    return out;
}

bool ReadContext::Fail(std::string_view what) {
    return FailAt(Pointer(), what);
}

bool ReadContext::FailAt(std::string pointer, std::string_view what) {
    // Callers on the way out may fail again; the first message, which has the deepest place,
    // stays.
    if (m_Failed) return false;
    m_Failed = true;
    m_Error = OneLine(m_File + ": at " + (pointer.empty() ? std::string("/") : pointer) + ": " +
                      std::string(what));
    return false;
}

// Keys are escaped on entry, so Pointer can join the steps with '/' and a slash inside a key
// doesn't look like another step.
ReadContext::Step::Step(ReadContext& ctx, std::string_view key) : m_Ctx(ctx) {
    ctx.m_Path.push_back(EscapePointerStep(key));
}

ReadContext::Step::Step(ReadContext& ctx, size_t index) : m_Ctx(ctx) {
    ctx.m_Path.push_back(std::to_string(index));
}

}  // namespace engine
