#pragma once

/// The outcomes of operations, and the first byte of the reply to every server command.
namespace quorvex::RC {

// These mean the same everywhere.
inline constexpr int OKAY = 0;
inline constexpr int ERROR = 1;
inline constexpr int BAD = 2;
inline constexpr int BUSY = 3;
inline constexpr int EMPTY = 4;
inline constexpr int END_OF_FILE = 5;
inline constexpr int FBM = 6;  ///< The match no longer exists.
inline constexpr int FULL = 7;
inline constexpr int INACTIVE = 8;
inline constexpr int NO_MORE_DATA = 9;
inline constexpr int NOT_FOUND = 10;
inline constexpr int NRD = 11;
inline constexpr int REQUEST_LIMIT = 12;  ///< Too many requests from this address.
inline constexpr int UNKNOWN = 13;
inline constexpr int SNS = 14;
inline constexpr int SYNC = 15;

// Results inside the game's link; the server never sends them.
inline constexpr int TCP_SOCKET_READ_ERROR = 50;
inline constexpr int RESPONSE_INCOMPLETE = 100;
inline constexpr int RESPONSE_REMOVE = 101;

// Each command gives 50, 100 and 101 meanings of its own.
inline constexpr int UR_LOGIN_UNKNOWN_EMAIL_OR_BAD_PASSSWORD = 50;
inline constexpr int UR_UPDATE_DETAILS_EMAIL_LOGIN_ALREADY_EXISTS = 50;
inline constexpr int UR_UPDATE_PASSWORD_OLD_PASSWORD_MISMATCH = 50;
inline constexpr int ASSET_MANAGER_STILL_DOWNLOADING = 100;
inline constexpr int ASSET_MANAGER_TOO_MANY_DOWNLOADED = 101;
inline constexpr int COPY_TOO_MUCH = 100;
inline constexpr int COPY_URN_CREATOR = 101;
inline constexpr int GQ_CHUNK_MISMATCH = 100;
inline constexpr int GQ_RETRY_ILLEGAL = 101;
inline constexpr int JOIN_MATCH_BAD = 100;
inline constexpr int JOIN_MATCH_INCORRECT = 101;
inline constexpr int UR_ADD_EMAILLOGIN_ALREADY_EXISTS = 100;
inline constexpr int UR_ADD_SECURITY_CODE_MISMATCH = 101;
inline constexpr int UR_CREATE_TEMPORARY_PASSWORD_EMAIL_LOGIN_DOES_NOT_EXISTS = 100;
inline constexpr int UR_CREATE_TEMPORARY_PASSWORD_SENT_TOO_SOON = 101;

}  // namespace quorvex::RC
