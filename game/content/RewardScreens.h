#pragma once
// The builders of what greets and rewards a returning player: the offline-earnings panel and the
// reward track in the HUD.
#include "engine/core/Object.h"
#include "game/content/Screens.h"

namespace game {

class GameControl;
class IngamePassManager;
class OfflineEarningSO;
class RewardTrackSO;

// The panel over every screen at start: "welcome back", the counted amount, the gauge of time
// away against the cap and a ClaimButton that appears when the count ends. It hides itself when
// there was no time away. Adds the time-away manager to `managers`.
engine::Object& buildOfflinePanel(engine::Object& canvas, engine::Object& managers,
                                  const OfflineEarningSO& settings);
// The reward track across the top of the HUD, under the money and level: a bar with the
// period's gifts along it and a note under it when a gift is given. Every purchase on the HUD's
// buy buttons fills it. The track and its gifts live on `managers`, so they load at start even
// while the HUD is hidden.
engine::Object& buildRewardTrack(engine::Object& hud, engine::Object& managers,
                                 const RewardTrackSO& rewards, const UpgradeTracks& tracks);
// The court's share of the track's progress: every basket and every merge.
void bindCourtProgress(GameControl& control, IngamePassManager& track,
                       const RewardTrackSO& rewards);

}  // namespace game
