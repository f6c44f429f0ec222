#pragma once

#include <string>

#include "protocol/bytes.h"

/// Random numbers, letters and bytes. Not for secrets.
namespace quorvex::cMyRand {

/// From `nLower` to `nUpper`, both included; `nLower` if there is no such number.
int GetRandU32(int nLower, int nUpper);
bool GetMYBOOL();
Bytes RandomBytes(int count);
/// Capital letters.
std::string ASCII(int nLength);
/// A capital and then `nLength` small letters, never an I or an L, which look alike.
std::string ASCII_Name(int nLength);
/// Capital letters, small letters and digits, each kind as likely as the others.
Bytes HTTP_ASCII(int nLength);

}  // namespace quorvex::cMyRand
