/*
 * Gives the writer and the reader of element streams a shared fault handler, handed to their base
 * constructors, which forwards each fault's place and text to `cF::Error`.
 */
#include "link/element_streams.h"

#include "foundation/fault.h"

namespace quorvex {

namespace {

void ReportFault(const StreamFault& fault) {
    cF::Error(fault.className, fault.operation, fault.point, fault.text);
}

}  // namespace

cBEC::cBEC() : ElementWriter(ReportFault) {}

cBEE::cBEE() : ElementReader(ReportFault) {}

std::string cBE::SZ(int nDT) {
    const auto name = ElementTypeName(nDT);
    if (!name) {
        cF::UN("cBE", "SZ", 10, nDT);
    }
    return std::string(name.value_or(""));
}

}  // namespace quorvex
