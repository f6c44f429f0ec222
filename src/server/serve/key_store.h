#pragma once

#include "protocol/bytes.h"
#include "protocol/keystream.h"

namespace quorvex::server {

class Context;

/// Issues scrambling tables. A private table follows from its public one and the server's secret,
/// so only that secret is stored.
class KeyStore {
public:
    explicit KeyStore(Context& context);

    ScramblingTables Issue() const;
    PrivateTable Derive(const PublicTable& publicTable) const;

private:
    Context& context_;
    Bytes secret_;
};

}  // namespace quorvex::server
