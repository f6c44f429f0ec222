#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/bytes.h"

namespace quorvex::platform {

/// The folders that the game can reach. All but `Storage` serve a developer test only.
enum class FileRoot { Storage, Application, Documents, User };

/// Whole files, each named by a plain file name inside one of the roots.
class Files {
public:
    virtual ~Files() = default;

    virtual std::string Path(FileRoot root, std::string_view name) const = 0;
    virtual bool Exists(FileRoot root, std::string_view name) const = 0;
    /// Nothing if the file cannot be read.
    virtual std::optional<Bytes> Read(FileRoot root, std::string_view name) const = 0;
    /// Replaces the file atomically, readable by its owner only. On failure the old one stays.
    [[nodiscard]] virtual bool Write(FileRoot root, std::string_view name, ByteView bytes) = 0;
    /// True if the file is gone afterwards.
    [[nodiscard]] virtual bool Remove(FileRoot root, std::string_view name) = 0;
};

}  // namespace quorvex::platform
