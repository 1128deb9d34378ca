// The channel panels' part of the main window: the view over its controls and the
// panel logic, created at the end of the window's creation.
#pragma once

#include "app/Main.h"
#include "app/Module.h"
#include "panels/ChannelPanels.h"
#include "panels/MainPanelView.h"

struct TPanelsPart {
  explicit TPanelsPart(TMainProg& main)
      : View(main.Controls()), Panels(main.State(), main.Module().Panels, View) {}

  TMainPanelView View;
  TChannelPanels Panels;
};
