#pragma once

#include "protocol/element_reader.h"
#include "protocol/element_writer.h"

// The fields that the commands which obtain an identity have in common.
namespace quorvex {

/// Platform, region and region version.
ElementWriter& WriteBuildFields(ElementWriter& data);

/// Throws, and so fails the command's parser, unless the next element is a whole user id.
Bytes ReadUserId(ElementReader& data);

}  // namespace quorvex
