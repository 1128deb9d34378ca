/*
 * Maps each reason for dropping a reply to a fixed phrase for the log.
 */
#include "link/ReplyFault.h"

const char* ReplyFaultText(TReplyFault fault) {
  // There is no default case, so a compiler can warn when a new enumerator lacks its text; the
  // return below serves values outside the enumeration.
  switch (fault) {
    case TReplyFault::None: return "accepted";
    case TReplyFault::Overlong: return "longer than the reception buffer";
    case TReplyFault::NoColon: return "no ':' at the start";
    case TReplyFault::TooShort: return "too short";
    case TReplyFault::TooLong: return "too long";
    case TReplyFault::BadLrc: return "LRC does not fit";
    case TReplyFault::BadCrc: return "CRC does not fit";
    case TReplyFault::ForeignStation: return "from another station";
    case TReplyFault::NoByteCount: return "read reply without byte count";
    case TReplyFault::BadByteCount: return "byte count beyond the data";
  }
  return "unknown fault";
}
