// What the link reads at every request and every reply: the main window's port
// controls, or a fixed set in headless use.
#pragma once

class ILinkSettings {
 public:
  virtual ~ILinkSettings() = default;
  virtual bool AsciiMode() const = 0;    // MainProg.ComProtocol checked
  virtual int StationAddress() const = 0;  // MainProg.ComAddr, 1..247
  virtual int BaudIndex() const = 0;     // MainProg.ComBaudrate item index, -1 for none
};

class TFixedLinkSettings : public ILinkSettings {
 public:
  bool Ascii = true;
  int Address = 1;
  int Baud = 2;
  bool AsciiMode() const override { return Ascii; }
  int StationAddress() const override { return Address; }
  int BaudIndex() const override { return Baud; }
};
