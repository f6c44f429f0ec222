#pragma once

#include <filesystem>
#include <string_view>

namespace quorvex::server {

// Files and folders that only their owner may read. Failures throw std::system_error.

/// Each folder that it makes, the ones above included, is private from its first instant. An
/// existing folder that others may use is closed to them.
void CreatePrivateFolder(const std::filesystem::path& folder);
/// If the folder exists and others may use it, closes it to them.
void ClosePrivateFolder(const std::filesystem::path& folder);
/// Creates the file and has it on the disk before returning. False, with nothing touched, if the
/// file exists.
bool CreatePrivateFile(const std::filesystem::path& file, std::string_view content = {});
void AppendToPrivateFile(const std::filesystem::path& file, std::string_view content);
/// Puts the folder's names on the disk, as its files' contents already are.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace quorvex::server
