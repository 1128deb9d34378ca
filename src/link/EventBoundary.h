// The boundary of every event handler, the link's and the windows' alike: what escapes a
// handler is shown by its owner's ShowEscapedError and goes no further into the event
// loop; the rest of that handler is skipped.
#pragma once

#include <exception>

template <class Owner, class Handler>
void Guarded(Owner* owner, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    owner->ShowEscapedError(e.what());
  } catch (...) {
    owner->ShowEscapedError("unknown error");
  }
}
