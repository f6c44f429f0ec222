/*
 * Makes pairs of scrambling tables from one stored secret. Issue draws a random public table, and
 * Derive turns it into the private one, so no issued pair needs storing. The constructor loads the
 * secret, or draws and stores it when the table has no row.
 */
#include "server/serve/key_store.h"

#include <algorithm>
#include <array>

#include <sodium.h>

#include "server/command/context.h"

namespace quorvex::server {

KeyStore::KeyStore(Context& context) : context_(context) {
    Database& database = context_.Data();
    database.Migrate("keys", {"CREATE TABLE scrambling_secret (secret BLOB NOT NULL)"});
    if (const auto row = database.First("SELECT secret FROM scrambling_secret")) {
        secret_ = row->Blob(0);
    } else {
        secret_ = context_.Random().Draw(crypto_generichash_KEYBYTES);
        database.Run("INSERT INTO scrambling_secret VALUES (?)", {secret_});
    }
}

ScramblingTables KeyStore::Issue() const {
    ScramblingTables tables;
    std::ranges::copy(context_.Random().Draw(G::SSL_PUBLIC_SIZE), tables.publicTable.begin());
    tables.privateTable = Derive(tables.publicTable);
    return tables;
}

PrivateTable KeyStore::Derive(const PublicTable& publicTable) const {
    // The hash is keyed with the secret and sized to seed the generator, so equal public tables
    // give equal private ones while the secret stays the same.
    std::array<std::uint8_t, randombytes_SEEDBYTES> seed{};
    crypto_generichash(seed.data(), seed.size(), publicTable.data(), publicTable.size(),
                       secret_.data(), secret_.size());
    PrivateTable table{};
    randombytes_buf_deterministic(table.data(), table.size(), seed.data());
    return table;
}

}  // namespace quorvex::server
