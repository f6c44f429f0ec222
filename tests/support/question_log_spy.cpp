/*
 * Collects log lines by taking the place of the installed network. Connect only stores the
 * callback that reports a connection, and Take runs the stored callbacks, so that what is sent in
 * them reaches a NotingSocket. The sockets add their lines to the list in Parts, which must
 * therefore outlive them.
 */
#include "support/question_log_spy.h"

#include <functional>
#include <utility>

#include "link/server_address.h"
#include "platform/network.h"
#include "platform/qt/qt_files.h"
#include "platform/services.h"
#include "support/scratch_folder.h"

namespace quorvex::test {
namespace {

class NotingSocket : public platform::Socket {
public:
    explicit NotingSocket(std::vector<std::string>& lines) : lines_(lines) {}

    void Write(ByteView bytes) override {
        const std::string sent(bytes.begin(), bytes.end());
        // Keeps the text from the marker up to the next zero byte, or to the end if there is none;
        // substr clamps the length. A write without the marker leaves no line.
        if (const std::size_t start = sent.find("[Error: "); start != std::string::npos) {
            lines_.push_back(sent.substr(start, sent.find('\0', start) - start));
        }
    }

private:
    std::vector<std::string>& lines_;
};

}  // namespace

struct QuestionLogSpy::Parts : platform::Network {
    std::unique_ptr<platform::Socket> Connect(const std::string& /*host*/, std::uint16_t /*port*/,
                                              platform::SocketEvents events) override {
        // Reporting the connection from here would call back before the caller has its socket.
        connecting.push_back(std::move(events.connected));
        return std::make_unique<NotingSocket>(lines);
    }

    // Declared before `files`, whose initializer needs the path; destruction in reverse order lets
    // the files go before their folder.
    ScratchFolder folder;
    platform::QtFiles files{{.storage = QString::fromStdString(folder.Path())}};
    std::vector<std::function<void()>> connecting;
    std::vector<std::string> lines;
};

QuestionLogSpy::QuestionLogSpy() : parts_(std::make_unique<Parts>()) {
    platform::Installed().network = parts_.get();
    // An address from a range reserved for documentation; Connect ignores the host in any case.
    cServer_IP::Set("192.0.2.1");
}

QuestionLogSpy::~QuestionLogSpy() {
    platform::Installed().network = nullptr;
}

std::vector<std::string> QuestionLogSpy::Take() {
    // The list is emptied first, because a callback may connect again and add to it during the
    // loop. Such a connection waits for the next call.
    for (const auto& connected : std::exchange(parts_->connecting, {})) {
        connected();
    }
    return std::exchange(parts_->lines, {});
}

}  // namespace quorvex::test
