/*
 * Joins numbers into decimal text.
 */
#include "protocol/byte_order.h"

namespace quorvex::cNC {

std::string Digits2(int n) {
    const int lastTwo = n % 100;
    return (lastTwo <= 9 ? "0" : "") + std::to_string(lastTwo);
}

std::string CombineDigits_2Bytes(int d1, int d2) {
    return (d1 == 0 ? std::string() : std::to_string(d1)) + std::to_string(d2);
}

// Only a d1 of 0 is dropped: 0, 4, 2 gives "42", while 1, 0, 5 gives "105".
std::string CombineDigits_3Bytes(int d1, int d2, int d3) {
    return CombineDigits_2Bytes(d1, d2) + std::to_string(d3);
}

}  // namespace quorvex::cNC
