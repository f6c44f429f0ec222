#pragma once

/// The type ids: many small enumerations, whose values mean something only within their group.
namespace quorvex::TID {

inline constexpr int DIFFICULTY_EASY = 0;
inline constexpr int DIFFICULTY_MEDIUM = 1;
inline constexpr int DIFFICULTY_HARD = 2;
inline constexpr int DIFFICULTY_INTENSE = 3;

// Kinds of log line.
inline constexpr int DRONE_LOG_ACTIVITY = 0;
inline constexpr int DRONE_LOG_COMMS = 1;
inline constexpr int DRONE_LOG_COMMS_IP = 2;
inline constexpr int DRONE_LOG_DEBUG = 3;
inline constexpr int DRONE_LOG_ERROR = 4;
inline constexpr int DRONE_LOG_GQ = 5;

// Game styles.
inline constexpr int QX_GAME_CLICK_AND_MATCH = 0;
inline constexpr int QX_GAME_MULTIPLE_CHOICE = 1;
inline constexpr int QX_GAME_MULTIPLE_CLICK = 2;
inline constexpr int QX_GAME_TRUE_OR_FALSE = 3;

// What a tile shows.
inline constexpr int QX_GQ_ELEMENT_ELEMENT_QUESTION = 0;
inline constexpr int QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER = 1;
inline constexpr int QX_GQ_ELEMENT_ELEMENT_ANSWER = 2;
inline constexpr int QX_GQ_ELEMENT_ELEMENT_ANSWER_FILL_IN_THE_BLANKS = 3;

// Answer and question records are named after their numbers: D a decimal, F a mixed fraction, I a
// whole number, P a percentage, R a row of digits; the figures count each group's digit cells.
inline constexpr int QX_ANSWER_D44 = 0;
inline constexpr int QX_ANSWER_F444 = 1;
inline constexpr int QX_ANSWER_I1 = 2;
inline constexpr int QX_ANSWER_I4 = 3;
inline constexpr int QX_ANSWER_I8 = 4;
inline constexpr int QX_ANSWER_TRUE_OR_FALSE = 99;  ///< Made by the game, never sent.
inline constexpr int QX_ANSWER_NOT_USED = 100;      ///< The question has no blank to fill.
inline constexpr int QX_ANSWER_NOT_SET = 101;       ///< An answer without a record.

inline constexpr int QX_QUESTION_D44D44 = 0;
inline constexpr int QX_QUESTION_D44D44D44 = 1;
inline constexpr int QX_QUESTION_D44D44D44D44 = 2;
inline constexpr int QX_QUESTION_F444 = 3;
inline constexpr int QX_QUESTION_F444F444 = 4;
inline constexpr int QX_QUESTION_F444F444F444 = 5;
inline constexpr int QX_QUESTION_F444F444F444F444 = 6;
inline constexpr int QX_QUESTION_I4I4 = 7;
inline constexpr int QX_QUESTION_I4I4I4 = 8;
inline constexpr int QX_QUESTION_I4I4I4I4 = 9;
inline constexpr int QX_QUESTION_I4I4I4I4I4 = 10;
inline constexpr int QX_QUESTION_I8I8 = 11;
inline constexpr int QX_QUESTION_I8I8I8 = 12;
inline constexpr int QX_QUESTION_I8I8I8I8 = 13;
inline constexpr int QX_QUESTION_P4 = 14;
inline constexpr int QX_QUESTION_P4I4 = 15;
inline constexpr int QX_QUESTION_P4I8 = 16;
inline constexpr int QX_QUESTION_P8 = 17;
/// The two rows share a value, and a record of that type is laid out as the row of four.
inline constexpr int QX_QUESTION_R4 = 19;
inline constexpr int QX_QUESTION_R9 = 19;

// Kinds of blank to fill in.
inline constexpr int QX_GQ_FITB_NONE = 0;
inline constexpr int QX_GQ_FITB_SINGLE_DIGIT = 1;
inline constexpr int QX_GQ_FITB_DOUBLE_DIGIT = 2;
inline constexpr int QX_GQ_FITB_TRIPLE_DIGIT = 3;
inline constexpr int QX_GQ_FITB_QUAD_DIGIT = 4;
inline constexpr int QX_GQ_FITB_FRACTION1 = 5;
inline constexpr int QX_GQ_FITB_FRACTION2 = 6;
inline constexpr int QX_GQ_FITB_DECIMAL1 = 7;
inline constexpr int QX_GQ_FITB_DECIMAL2 = 8;
inline constexpr int QX_GQ_FITB_NOT_USED = 100;

// Glyph sets.
inline constexpr int QX_NUMBER_IMAGE_FAKE = 0;  ///< No glyph block is loaded.
inline constexpr int QX_NUMBER_IMAGE_5x7 = 1;
inline constexpr int QX_NUMBER_IMAGE_48x70 = 2;

// Operators.
inline constexpr int OPERAND_MULTIPLICATION = 0;
inline constexpr int OPERAND_ADDITION = 1;
inline constexpr int OPERAND_SUBTRACTION = 2;
inline constexpr int OPERAND_PERCENTAGE = 3;
inline constexpr int OPERAND_EQUALS = 4;
inline constexpr int OPERAND_GREATER_THAN = 5;
inline constexpr int OPERAND_LESS_THAN = 6;
inline constexpr int OPERAND_DIVISION = 7;
inline constexpr int OPERAND_OF = 8;
inline constexpr int OPERAND_PERCENTAGE_OF = 9;
inline constexpr int OPERAND_PERIOD = 10;

// Which result the training graph and list show.
inline constexpr int RESULTS_TIME_TAKEN = 0;
inline constexpr int RESULTS_NUMBER_CORRECT = 1;
inline constexpr int RESULTS_FINAL_SCORE = 2;

// Whether a list screen shows its message or its list.
inline constexpr int SCREEN_STATUS_MESSAGE = 0;
inline constexpr int SCREEN_STATUS_LIST = 1;

inline constexpr int SECURITY_CODE_ORIGINAL = 0;

// Panels of the full-screen alert.
inline constexpr int TMA_ERROR_CD = 70;
inline constexpr int TMA_ERROR_GENERIC = 71;
inline constexpr int TMA_ERROR_HTTP = 72;
inline constexpr int TMA_ERROR_INTERNET = 73;
inline constexpr int TMA_ERROR_RECONNECT = 74;
inline constexpr int TMA_ERROR_STARTED = 75;
inline constexpr int TMA_ERROR_VERSION = 76;
inline constexpr int TMA_MM_STAGE_2 = 77;
inline constexpr int TMA_RESTARTING = 78;
inline constexpr int TMA_STARTUP = 79;

// Board arrangements.
inline constexpr int TOP_BOTTOM_QUESTIONS_TOP = 0;
inline constexpr int TOP_BOTTOM_ANSWERS_TOP = 1;
inline constexpr int TOP_BOTTOM_NOT_SET = 2;

// Kinds of stored user record.
inline constexpr int LOCAL_STATE_UR = 10;  ///< A registered user.
inline constexpr int LOCAL_STATE_UT = 11;  ///< A temporary identity.

// Reserved: nothing depends on these at present.
inline constexpr int QX_GQ_TRUE_OR_FALSE_QUESTION_QUESTION = 0;
inline constexpr int QX_GQ_TRUE_OR_FALSE_QUESTION_ANSWER = 1;
inline constexpr int QX_GQ_TRUE_OR_FALSE_ANSWER_QUESTION = 2;
inline constexpr int QX_GQ_TRUE_OR_FALSE_ANSWER_ANSWER = 3;
inline constexpr int QX_GROUPS_GET_NO_PASS = 0;
inline constexpr int QX_GROUPS_GET_PASS = 1;
inline constexpr int QX_SCREEN_ELEMENTS_POSITION_TOP = 0;
inline constexpr int QX_SCREEN_ELEMENTS_POSITION_BOTTOM = 1;
inline constexpr int TITLE_NOTHING = 0;
inline constexpr int TITLE_QX_TRAINING = 1;

}  // namespace quorvex::TID
