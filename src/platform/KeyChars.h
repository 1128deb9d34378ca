// The character an edit box hands its key handler for Enter (the boxes' convention: see
// NumEdit.h), spelled once for the handlers that act on it.
#pragma once

constexpr char EnterKey = 13;
