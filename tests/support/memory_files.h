#pragma once

#include <map>

#include "platform/files.h"

namespace quorvex::test {

/// Files that exist only in memory. They are the platform's files while this object lives.
class MemoryFiles : public platform::Files {
public:
    MemoryFiles();
    ~MemoryFiles() override;

    /// The bare name in the storage folder, and "1/name" to "3/name" in the others.
    std::string Path(platform::FileRoot root, std::string_view name) const override;
    bool Exists(platform::FileRoot root, std::string_view name) const override;
    std::optional<Bytes> Read(platform::FileRoot root, std::string_view name) const override;
    bool Write(platform::FileRoot root, std::string_view name, ByteView bytes) override;
    bool Remove(platform::FileRoot root, std::string_view name) override;

    /// By path.
    std::map<std::string, Bytes> contents;
    bool full = false;
};

}  // namespace quorvex::test
