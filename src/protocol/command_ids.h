#pragma once

/// The ids of the server commands.
namespace quorvex::CID {

inline constexpr int SUPPORT_CREATE = 400;

inline constexpr int TRAINING_PLAY_COUNT_ALL = 500;
inline constexpr int TRAINING_PLAY_COUNT_ITEM = 501;
inline constexpr int TRAINING_SCORES_END = 502;
inline constexpr int TRAINING_SCORES_PAGE = 503;
inline constexpr int TRAINING_GQ_GET = 510;
inline constexpr int TRAINING_GQ_CREATE = 511;
inline constexpr int TRAINING_GQ_UPLOAD = 512;

// A registered user's account.
inline constexpr int UR_ADD = 600;
inline constexpr int UR_EDIT_DELETE = 601;
inline constexpr int UR_EDIT_DETAILS = 602;
inline constexpr int UR_EDIT_PASSWORD = 603;
inline constexpr int UR_EDIT_PREFERENCES = 604;
inline constexpr int UR_EDIT_TEACHER = 605;
inline constexpr int UR_LOGIN = 606;
inline constexpr int UR_SECURITY_CODE = 607;
inline constexpr int UR_TEMP_PASSWORD = 608;

// The user's terminal, that is the installation.
inline constexpr int UT_ADD = 700;
inline constexpr int UT_INTERNET_TEST = 701;
inline constexpr int UT_GET_MM = 702;

inline constexpr int QX_GROUP_COPY = 2000;
inline constexpr int QX_GROUP_CREATE = 2001;
inline constexpr int QX_GROUP_JOIN = 2002;
inline constexpr int QX_GROUP_LIST = 2003;
inline constexpr int QX_GROUP_MATCH = 2004;
inline constexpr int QX_GROUP_GQ_GET = 2010;
inline constexpr int QX_GROUP_GQ_CREATE = 2011;
inline constexpr int QX_GROUP_GQ_UPLOAD = 2012;

inline constexpr int QX_KNOCKOUT_COPY = 2100;
inline constexpr int QX_KNOCKOUT_CREATE = 2101;
inline constexpr int QX_KNOCKOUT_IGNORE = 2102;
inline constexpr int QX_KNOCKOUT_JOIN = 2103;
inline constexpr int QX_KNOCKOUT_LIST = 2104;
inline constexpr int QX_KNOCKOUT_MATCH = 2105;
inline constexpr int QX_KNOCKOUT_REMOVE_ALL = 2106;
inline constexpr int QX_KNOCKOUT_GQ_GET = 2110;
inline constexpr int QX_KNOCKOUT_GQ_CREATE = 2111;
inline constexpr int QX_KNOCKOUT_GQ_UPLOAD = 2112;

inline constexpr int QX_LEVELS_LID = 2200;
inline constexpr int QX_LEVELS_LIST = 2201;
inline constexpr int QX_LEVELS_GQ_GET = 2210;
inline constexpr int QX_LEVELS_GQ_CREATE = 2211;
inline constexpr int QX_LEVELS_GQ_UPLOAD = 2212;

inline constexpr int QX_TESTING_GQ_CREATE = 2300;
inline constexpr int QX_TESTING_GQ_GET = 2301;
inline constexpr int QX_TESTING_GQ_UPLOAD = 2302;

}  // namespace quorvex::CID
