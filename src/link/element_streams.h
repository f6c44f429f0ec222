#pragma once

#include <string>

#include "protocol/element_reader.h"
#include "protocol/element_writer.h"

namespace quorvex {

/// The game's writer of element streams, whose faults go to the fault reporter.
class cBEC : public ElementWriter {
public:
    cBEC();
};

/// The game's reader of element streams, whose first fault goes to the fault reporter.
class cBEE : public ElementReader {
public:
    cBEE();
};

namespace cBE {

/// The name of an element type; an unknown type is a fault and gives "".
std::string SZ(int nDT);

}  // namespace cBE

}  // namespace quorvex
