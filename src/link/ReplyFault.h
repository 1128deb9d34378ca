// Why the link dropped a reply: each rejection has a name, and one function turns it into
// text for the log.
#pragma once

enum class TReplyFault {
  None,            // accepted
  Overlong,        // more bytes arrived than the reception buffer holds
  NoColon,         // ASCII: the first character is no ':'
  TooShort,        // fewer than station and function ahead of the checksum
  TooLong,         // more bytes ahead of the checksum than any reply carries
  BadLrc,          // ASCII: the pairs and their LRC do not add up to 0
  BadCrc,          // RTU: the CRC does not fit the bytes ahead of it
  ForeignStation,  // from another station than the one asked
  NoByteCount,     // a read reply that ends after its function code
  BadByteCount,    // a read reply whose byte count exceeds its data or the 16 values
};

const char* ReplyFaultText(TReplyFault fault);
