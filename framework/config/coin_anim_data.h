/*
 * Describes the coin animation as three nested records: CoinUIAnimData holds a CoinLerpAnimData,
 * which in turn ends in a TweenData. Each registers its own members under text names, so a nested
 * record appears in the outer table as one field. The members start at zero, so a value left out
 * of the data stays zero unless something else sets it.
 */
#pragma once
// The coin reward animation records. They have no construction defaults:
// every value is authored. Ease fields hold the tweening library's integer
// selector.

#include "platform/assets/field_table.h"
#include "platform/math/math.h"

namespace QuillfenSDK::Animation {

struct TweenData {
    float Duration = 0;
    int Ease = 0;
    int LoopCount = 0;

    static void Fields(engine::FieldTable<TweenData>& t) {
        t.Field("Duration", &TweenData::Duration)
            .Field("Ease", &TweenData::Ease)
            .Field("LoopCount", &TweenData::LoopCount);
    }
};

// The two size changes are each an amount, a duration and an ease, and the move has an offset in
// place of the amount. The last part, FinalAnimData, carries no amount, only timing, ease and a
// loop count.
struct CoinLerpAnimData {
    float InitialSizeDeltaAmount = 0;
    float InitialSizeDeltaDuration = 0;
    int InitialSizeDeltaEase = 0;
    engine::Vector3 MoveOffset{0, 0, 0};
    float MoveDuration = 0;
    int MoveEase = 0;
    float FinalSizeDeltaAmount = 0;
    float FinalSizeDeltaDuration = 0;
    int FinalSizeDeltaEase = 0;
    TweenData FinalAnimData;

    // The names spell Duration with one r, unlike ButtonJuice and CameraTransition, so keys cannot
    // be copied between them unchanged.
    static void Fields(engine::FieldTable<CoinLerpAnimData>& t) {
        t.Field("InitialSizeDeltaAmount", &CoinLerpAnimData::InitialSizeDeltaAmount)
            .Field("InitialSizeDeltaDuration", &CoinLerpAnimData::InitialSizeDeltaDuration)
            .Field("InitialSizeDeltaEase", &CoinLerpAnimData::InitialSizeDeltaEase)
            .Field("MoveOffset", &CoinLerpAnimData::MoveOffset)
            .Field("MoveDuration", &CoinLerpAnimData::MoveDuration)
            .Field("MoveEase", &CoinLerpAnimData::MoveEase)
            .Field("FinalSizeDeltaAmount", &CoinLerpAnimData::FinalSizeDeltaAmount)
            .Field("FinalSizeDeltaDuration", &CoinLerpAnimData::FinalSizeDeltaDuration)
            .Field("FinalSizeDeltaEase", &CoinLerpAnimData::FinalSizeDeltaEase)
            .Field("FinalAnimData", &CoinLerpAnimData::FinalAnimData);
    }
};

struct CoinUIAnimData {
    int AmountCoins = 0;
    float DelayBetweenCoins = 0;
    CoinLerpAnimData AnimData;

    static void Fields(engine::FieldTable<CoinUIAnimData>& t) {
        t.Field("AmountCoins", &CoinUIAnimData::AmountCoins)
            .Field("DelayBetweenCoins", &CoinUIAnimData::DelayBetweenCoins)
            .Field("AnimData", &CoinUIAnimData::AnimData);
    }
};

}  // namespace QuillfenSDK::Animation
