#pragma once

#include <filesystem>
#include <string_view>

namespace quorvex::server {

// Files and folders that only their owner may read. Failures throw std::system_error.

/// Leaves an existing folder as it is.
void CreatePrivateFolder(const std::filesystem::path& folder);
/// Creates the file and has it on the disk before returning. False, with nothing touched, if the
/// file exists.
bool CreatePrivateFile(const std::filesystem::path& file, std::string_view content = {});
void AppendToPrivateFile(const std::filesystem::path& file, std::string_view content);
/// Puts the folder's names on the disk, as its files' contents already are.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace quorvex::server
