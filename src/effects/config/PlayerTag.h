#pragma once
// The one tag the game gives the player object (the same text the progress and creature code
// test against), for the effects that react to the player walking in.

namespace effects {

inline constexpr const char* kPlayerTag = "Player";

}  // namespace effects
