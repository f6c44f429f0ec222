#pragma once

namespace quorvex {

/// The sizes, limits, markers and fixed texts on which several parts of the system agree.
namespace G {

// Lengths of fields, in bytes.
inline constexpr int LENGTH_UPID = 21;               ///< A user id.
inline constexpr int LENGTH_R7 = 7;                  ///< The echo test's nonce.
inline constexpr int LENGTH_DB_UR_SC_PID = 8;        ///< A security code's id.
inline constexpr int LENGTH_DB_UR_RETRY_UNIQUE = 4;  ///< A registration's retry id.
inline constexpr int SSL_PUBLIC_SIZE = 10;
inline constexpr int SSL_PRIVATE_SIZE = 128;
inline constexpr int MML = 5;  ///< A maintenance block.
inline constexpr int CRC_LENGTH_IN_BYTES = 1;

// Limits and page sizes.
inline constexpr int LEVELS_MAXIMUM = 249;  ///< Counted from 0.
inline constexpr int LEVELS_PER_PAGE = 4;
inline constexpr int DB_TRAINING_SCORES_IPP = 25;
inline constexpr int DBM_COPY_COUNT_MAXIMUM = 10;

// Markers and byte values.
inline constexpr int BC_LATCH_REQUEST_0 = 67;
inline constexpr int BC_LATCH_REQUEST_1 = 25;
inline constexpr int BC_LATCH_REQUEST_2 = 39;
inline constexpr int BC_LATCH_REQUEST_3 = 56;
inline constexpr int BC_LATCH_RESPONSE = 8;
inline constexpr int BR_LATCH_SERVER = 23;
inline constexpr int C_TRUE = 1;
inline constexpr int C_FALSE = 0;
inline constexpr int MATCH_MARKER = 18392;  ///< Closes the players of a match record.
inline constexpr int NRD_FORCE_GET = 0;     ///< The change counter that asks for a full answer.

// Request codes.
inline constexpr int BC_REQUEST_DOR = 0;     ///< Echo test.
inline constexpr int BC_REQUEST_IPM = 1;     ///< Address lookup.
inline constexpr int BC_REQUEST_LOG = 2;     ///< Log line.
inline constexpr int BC_REQUEST_MM = 4;      ///< Maintenance.
inline constexpr int BC_REQUEST_SERVER = 5;  ///< Server command.
inline constexpr int BC_REQUEST_SSC = 6;     ///< Notice that the connection is about to close.
inline constexpr int BC_REQUEST_SSL = 7;     ///< Scrambling tables.
inline constexpr int BC_REQUEST_SYSTEM = 8;
inline constexpr int BC_REQUEST_VERIFY = 9;

// Reply statuses.
inline constexpr int BC_RESPONSE_OKAY = 0;
inline constexpr int BC_RESPONSE_ERROR = 1;    ///< The server failed.
inline constexpr int BC_RESPONSE_BAD_CD = 2;   ///< The command's data was refused.
inline constexpr int BC_RESPONSE_BAD_IPM = 3;  ///< The server was reset: reconnect.
inline constexpr int BC_RESPONSE_BAD_SNS = 4;  ///< The server has not started.
inline constexpr int BC_RESPONSE_BAD_SVT = 5;  ///< The request version is not accepted.

// The words of the start-up exchanges.
inline constexpr char BR_IPM_REQUEST[] = "QxFind1";
inline constexpr char BR_IPM_RESPONSE[] = "QxList1";
inline constexpr char BR_VERIFY_REQUEST[] = "QxHail1";
inline constexpr char BR_VERIFY_RESPONSE[] = "QxHere1";
inline constexpr char BR_SSL_REQUEST[] = "QxKeys1";
inline constexpr char BR_SSL_RESPONSE[] = "QxTabl1";
/// What a lookup host that is not set up sends in place of an address list.
inline constexpr char IPM_SETUP[] = "QxUnset";

// The header of an element stream.
inline constexpr int BE_HEADER = 3;        ///< Every element starts with its type.
inline constexpr int BE_HEADER_NO_DT = 5;  ///< Elements carry no type.
inline constexpr int BE_HEADER_LENGTH = 3;
inline constexpr int BE_HEADER_BP_LENGTH = 1;  ///< Where the total length stands.
inline constexpr int BE_HEADER_LENGTH_MINIMUM = BE_HEADER_LENGTH + CRC_LENGTH_IN_BYTES;

// Element types.
inline constexpr int BE_BE = 0;
inline constexpr int BE_BINARY = 1;
inline constexpr int BE_CHUNK = 2;
inline constexpr int BE_CHUNK_U16 = 3;
inline constexpr int BE_DOUBLE = 4;
inline constexpr int BE_MB = 5;
inline constexpr int BE_S3B = 6;
inline constexpr int BE_SOCKET = 7;
inline constexpr int BE_STRING = 8;
inline constexpr int BE_STRING_LARGE = 9;
inline constexpr int BE_U8 = 10;
inline constexpr int BE_U16 = 11;
inline constexpr int BE_U32 = 12;
inline constexpr int BE_U64 = 13;

// Knockout matches.
inline constexpr int DBM_SEQUENCE = 10000000;  ///< A packed score is sequence * this + score.
inline constexpr int DBM_STATUS_OUT = 10;
inline constexpr int DBM_STATUS_PLAYING = 11;
inline constexpr int DBM_STATUS_WAITING = 12;
inline constexpr int DBM_KNOCKOUT_OUT = 0x880015;     ///< A text colour.
inline constexpr int DBM_KNOCKOUT_WINNER = 0xDDDD44;  ///< A text colour.
/// The final of a knockout match of `players`. Every round leaves one player behind, so round r
/// can hold at most `players - r`; the final is the round that two reach and no further player can,
/// and it is decided once both have played.
constexpr int KnockoutFinalRound(int players) {
    return players - 2;
}

// Layout sizes, in design units.
inline constexpr int QX_GQ_ELEMENT_HEIGHT_COMPLETE = 660;
inline constexpr int TITLE_BAR_HEIGHT_PLAY_MAIN_TITLE = 136;

// Fixed texts.
/// The error code of a fault that has none.
inline constexpr char FATAL_ERROR_CODE_BLANK[] = "Wq2rTTmb";
/// The last name of a registration whose form did not ask for one.
inline constexpr char STRING_IGNORE[] = "Pemvo35@#k";
inline constexpr char STRING_CANNOT_INSTANSIATE[] = "Cannot instansiate!";

// Reserved: nothing depends on these at present.
inline constexpr int ABOUT_COMPONENT_WIDTH = 3600;
inline constexpr int ABOUT_COMPONENT_HEIGHT = 1700;
inline constexpr int ASCII_0 = 48;
inline constexpr int ASCII_1 = 49;
inline constexpr int ASCII_2 = 50;
inline constexpr int ASCII_3 = 51;
inline constexpr int ASCII_4 = 52;
inline constexpr int ASCII_5 = 53;
inline constexpr int ASCII_6 = 54;
inline constexpr int ASCII_7 = 55;
inline constexpr int ASCII_8 = 56;
inline constexpr int ASCII_9 = 57;
inline constexpr int GQ_FINAL_SCORE_NOT_APPENDED = 0;
inline constexpr int GQ_FINAL_SCORE_APPENDED = 1;
inline constexpr int IDENT_TITLE = 70;
inline constexpr int IB_FONT = 95;
inline constexpr int IB_LEFT = 30;
inline constexpr int IB_TOP = 20;
inline constexpr int NOT_SET = -1;
inline constexpr int REQUEST_HTTP_BINARY_RANDOM_LENGTH = 7;
inline constexpr int TITLE_BAR_MAIN_HEIGHT = 240;
inline constexpr int TITLE_BAR_HEIGHT = TITLE_BAR_MAIN_HEIGHT;
inline constexpr int BINARY_ELEMENT_HEADER_BYTE_POS_MARKER_BYTE_1 = 0;
inline constexpr int BINARY_ELEMENT_HEADER_BYTE_POS_MARKER_BYTE_2 = 1;
inline constexpr int QX_GQ_ELEMENT_HEIGHT = 360;
inline constexpr int QX_INSTRUCTIONS_TEXT = 105;
inline constexpr int QX_INSTRUCTIONS_WIDTH = 3460;
inline constexpr char STRING_CODE_REQUIRED_HERE[] = "Code required here";
inline constexpr char STRING_HINT_REGISTER_TO_SAVE_YOUR_SCORES[] =
    "Hint: Click the register b and we'll save your scores!";
inline constexpr char STRING_NOTHING_MATCHES_YOUR_CRITERIA[] =
    "Nothing matches your criteria above!";

}  // namespace G

/// The design dimensions: every screen is laid out for this size, then scaled to the device.
namespace DIM {

inline constexpr int APP_WIDTH = 3840;
inline constexpr int APP_HEIGHT = 2350;
inline constexpr int GAME_WIDTH = APP_WIDTH - 20;
inline constexpr int GAME_HEIGHT = APP_HEIGHT - 2 * G::TITLE_BAR_HEIGHT_PLAY_MAIN_TITLE - 20;
inline constexpr int GAME_SPACER_ELEMENTS = 20;
inline constexpr int GAME_SPACER_TOP_BOTTOM = 50;

}  // namespace DIM

/// The product ids; this product is `QX`.
namespace SID {

inline constexpr int JQ = 0;
inline constexpr int WX = 1;
inline constexpr int QX = 2;
inline constexpr int QTV = 3;

}  // namespace SID

/// The request version that each product speaks.
namespace SVR {

inline constexpr int JQ = 10;
inline constexpr int WX = 10;
inline constexpr int QX = 10;
inline constexpr int QTV = 10;

}  // namespace SVR

/// The kinds of match; this product has only `QX_KNOCKOUT`.
namespace SSID {

inline constexpr int JQ_CHALLENGE = 0;
inline constexpr int JQ_KNOCKOUT = 1;
inline constexpr int QX_KNOCKOUT = 2;

}  // namespace SSID

/// The product's text colours.
namespace cGC {

inline constexpr int QX_BodyHighlight = 0xFFFF00;
inline constexpr int QX_Heading = 0x444444;
inline constexpr int QX_Heading2 = 0x22BBFF;
inline constexpr int QX_Body = 0xDDDDDD;
inline constexpr int QX_Body2 = 0x8CEFF7;

}  // namespace cGC

}  // namespace quorvex
