#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "foundation/fault.h"
#include "link/element_streams.h"
#include "protocol/command_ids.h"
#include "protocol/return_codes.h"

/// The base of every server command. A command writes its fields, parses the reply's, and calls
/// back:
///
///     void cSC_Example::Go(std::function<void(int, const std::string&)> cbApp, int nTrack) {
///         bSC::Send(CID::EXAMPLE, bSC::Data().U8(nTrack), [cbApp](bSC::Reply& reply) {
///             const int level = reply.Data().U16();
///             const std::string name = reply.Data().MyString();
///             reply.CallBack({"cSC_Example"}, cbApp, level, name);
///         });
///     }
///
/// Read each field in a statement of its own (or inside braces): function arguments are evaluated
/// in no fixed order.
namespace quorvex::bSC {

/// Where a callback that throws is reported.
struct CallSite {
    std::string_view CN;
    int point = 10;
    std::string_view F = "cbGo";
};

/// The server's answer to one command.
class Reply {
public:
    /// `data` stands after the echo of the command id, or is null.
    Reply(int code, cBEE* data) : code_(code), data_(data) {}

    /// One of `RC`.
    int Code() const { return code_; }
    bool Okay() const { return code_ == RC::OKAY; }

    /// Only a reply with code 0 can have data.
    bool HasData() const { return data_ != nullptr; }
    /// Throws if there is none, which is then reported as the parser's failure.
    cBEE& Data() const;

    /// False once any fault has been reported while this reply was read, by its reader or by the
    /// parser. Store nothing from a reply that is not intact.
    bool Intact() const;

    /// Makes the guarded call, provided that the reply is intact.
    template <class Call, class... Values>
    void CallBack(const CallSite& site, const Call& cbApp, Values&&... values) const {
        if (Intact()) {
            Guard(site.CN, site.F, site.point, [&] { cbApp(std::forward<Values>(values)...); });
        }
    }

private:
    int code_;
    cBEE* data_;
    int faultsBefore_ = cF::ShownCount();
};

/// Called at most once: not at all after a damaged reply, an error status, a maintenance stop or
/// a lost connection. A throw is reported as "E0502", or as "E0500" if the reply was empty.
using Parser = std::function<void(Reply& reply)>;

/// The writer that all commands share, started afresh. Fill it and hand it to `Send`.
ElementWriter& Data();

/// Closes the data and queues the command. Nothing is sent if writing the data raised a fault.
void Send(int nCID, ElementWriter& data, Parser cbSC);
/// For a command without data.
void Send(int nCID, Parser cbSC);

}  // namespace quorvex::bSC
