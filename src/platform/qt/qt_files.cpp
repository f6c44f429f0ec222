#include "platform/qt/qt_files.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/services.h"

namespace quorvex::platform {
namespace {

constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr mode_t kPrivateFolder = 0700;

/// Far above anything that the game writes; it keeps a stray file from filling the memory.
constexpr qint64 kLargestFileBytes = 16 << 20;

/// 0, or the number of the error.
int MakeFolder(const QString& folder) {
    const QFileInfo info(QDir::cleanPath(folder));
    if (info.isDir()) {
        return 0;
    }
    if (info.exists() || info.isRoot()) {
        return ENOTDIR;
    }
    if (const int error = MakeFolder(info.absolutePath()); error != 0) {
        return error;
    }
    // Owner-only from its first instant. Qt would not say why it failed.
    if (mkdir(QFile::encodeName(info.absoluteFilePath()).constData(), kPrivateFolder) == 0) {
        return 0;
    }
    const int error = errno;
    // A second copy of the game may make it first.
    if (error == EEXIST) {
        return QFileInfo(folder).isDir() ? 0 : ENOTDIR;
    }
    return error;
}

}  // namespace

QtFiles::QtFiles(Roots roots) : roots_(std::move(roots)) {
    Installed().files = this;
}

QtFiles::~QtFiles() {
    Installed().files = nullptr;
}

std::optional<std::string> QtFiles::MakePrivateFolder(const QString& folder) {
    int error = folder.isEmpty() ? ENOENT : MakeFolder(folder);
    if (error == 0 && access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
        error = errno;
    }
    if (error == 0) {
        return std::nullopt;
    }
    return std::generic_category().message(error);
}

std::string QtFiles::Path(FileRoot root, std::string_view name) const {
    return Locate(root, name).toStdString();
}

bool QtFiles::Exists(FileRoot root, std::string_view name) const {
    return QFileInfo::exists(Locate(root, name));
}

std::optional<Bytes> QtFiles::Read(FileRoot root, std::string_view name) const {
    const QFileInfo info(Locate(root, name));
    QFile file(info.filePath());
    if (!info.isFile() || info.size() > kLargestFileBytes || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFile::NoError) {
        return std::nullopt;
    }
    return Bytes(data.begin(), data.end());
}

bool QtFiles::Write(FileRoot root, std::string_view name, ByteView bytes) {
    const QString path = Locate(root, name);
    if (path.isEmpty() || MakePrivateFolder(Folder(root)).has_value()) {
        return false;
    }
    // The permissions are set while the new file is still empty. A small file stays in the
    // buffer until the commit, whose own flush may fail on a full disk and still put an empty
    // file in the old one's place: so the flush comes first, and a new file that is not whole is
    // dropped without replacing anything.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(kPrivateFile) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)) ==
               std::ssize(bytes) &&
           file.flush() && file.commit();
}

bool QtFiles::Remove(FileRoot root, std::string_view name) {
    return !Exists(root, name) || QFile::remove(Locate(root, name));
}

const QString& QtFiles::Folder(FileRoot root) const {
    switch (root) {
    case FileRoot::Application:
        return roots_.application;
    case FileRoot::Documents:
        return roots_.documents;
    case FileRoot::User:
        return roots_.user;
    case FileRoot::Storage:
        break;
    }
    return roots_.storage;
}

QString QtFiles::Locate(FileRoot root, std::string_view name) const {
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain || Folder(root).isEmpty()) {
        return {};
    }
    return QDir(Folder(root)).filePath(QString::fromUtf8(name.data(), std::ssize(name)));
}

}  // namespace quorvex::platform
