/*
 * Stands in for the platform's files with a map from path to bytes, which tests can read and
 * change directly. Every operation builds its key with `Path`, so equal names under different
 * roots stay apart.
 */
#include "support/memory_files.h"

#include "platform/services.h"

namespace quorvex::test {

using platform::FileRoot;

MemoryFiles::MemoryFiles() {
    platform::Installed().files = this;
}

MemoryFiles::~MemoryFiles() {
    platform::Installed().files = nullptr;
}

std::string MemoryFiles::Path(FileRoot root, std::string_view name) const {
    const std::string folder = std::to_string(static_cast<int>(root)) + "/";
    return (root == FileRoot::Storage ? "" : folder) + std::string(name);
}

bool MemoryFiles::Exists(FileRoot root, std::string_view name) const {
    return contents.contains(Path(root, name));
}

std::optional<Bytes> MemoryFiles::Read(FileRoot root, std::string_view name) const {
    return Exists(root, name) ? std::optional(contents.at(Path(root, name))) : std::nullopt;
}

bool MemoryFiles::Write(FileRoot root, std::string_view name, ByteView bytes) {
    // While `full` is set, a write fails and the earlier contents stay.
    if (!full) {
        contents[Path(root, name)] = ToBytes(bytes);
    }
    return !full;
}

bool MemoryFiles::Remove(FileRoot root, std::string_view name) {
    // Removing a file that does not exist succeeds too.
    contents.erase(Path(root, name));
    return true;
}

}  // namespace quorvex::test
