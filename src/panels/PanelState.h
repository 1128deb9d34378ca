// What the channel panels remember between replies: auto-tuning, the running program's
// status, the display choices, and the button-group selections with what follows from
// them. Arrays are indexed by channel 1..8 (and group 1..4); entry 0 is unused.
#pragma once

#include <array>
#include <cstdint>

template <typename T>
using TChannelArray = std::array<T, 9>;

struct TPanelState {
  // The channel is auto-tuning as far as the program knows (status bit 7, AT clicks).
  TChannelArray<bool> AtRunning{};

  // The running program, raw register values stored by the program-status passes.
  TChannelArray<int32_t> ProgPattern{};
  TChannelArray<int32_t> ProgStep{};
  TChannelArray<int32_t> ProgCurrentSV{};
  TChannelArray<int32_t> ProgTimeLeftSec{};
  TChannelArray<int32_t> ProgTimeLeftMin{};
  // What a program-controlled channel's set-value label shows: 0 pattern and step,
  // 1 set value, 2 time left.
  TChannelArray<int32_t> ProgDisplayMode{};

  // Run state as read (0 STOP, 1 RUN, 2 END, 3 HOLD, 5 shown as STOP).
  TChannelArray<int32_t> RunState{};
  // The control method is PRG: the set-value label shows the program status.
  TChannelArray<bool> ProgControlled{};
  // Auto-tuning state as read at the last step 40; 0 = not tuning.
  TChannelArray<int32_t> AtStateRead{};

  // Selection last shown per group and channel, 1-based; 4 = none in the output groups.
  std::array<TChannelArray<int32_t>, 5> ButtonState = [] {
    std::array<TChannelArray<int32_t>, 5> s{};
    for (auto& group : s) group.fill(1);
    return s;
  }();
};
