#pragma once

#include <optional>
#include <string>

#include <QString>

#include "platform/files.h"

namespace quorvex::platform {

/// The device's real files. They are the platform's files while this object lives.
class QtFiles final : public Files {
public:
    /// The folder of each root. One that is missing is made, owner-only, on the first write.
    struct Roots {
        QString storage{};
        QString application{};
        QString documents{};
        QString user{};
    };

    explicit QtFiles(Roots roots);
    ~QtFiles() override;

    /// Makes the folder and its missing parents, owner-only. Nothing once it is there and can be
    /// written to; otherwise why not, in the system's few words, such as "Permission denied".
    [[nodiscard]] static std::optional<std::string> MakePrivateFolder(const QString& folder);

    std::string Path(FileRoot root, std::string_view name) const override;
    bool Exists(FileRoot root, std::string_view name) const override;
    std::optional<Bytes> Read(FileRoot root, std::string_view name) const override;
    bool Write(FileRoot root, std::string_view name, ByteView bytes) override;
    bool Remove(FileRoot root, std::string_view name) override;

private:
    const QString& Folder(FileRoot root) const;
    /// Empty unless the root has a folder and the name stays inside it.
    QString Locate(FileRoot root, std::string_view name) const;

    Roots roots_;
};

}  // namespace quorvex::platform
