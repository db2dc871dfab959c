// Any bytes read as a cheat.db, written, and read again give the same games,
// cheats and lines; writing those again gives the same bytes. What was read
// never holds a line end inside a field, so the writer always takes it.
#include "database/cheatdb.h"
#include "database/g.h"
#include "tests/fuzz/fuzzcheck.h"

#include <QBuffer>

#include <cstdint>

namespace {

struct Games {
    QStringList game, id, description, code, enabled;
    int numGames = 0;

    static Games taken()
    {
        return {g::array_game, g::array_id, g::array_description, g::array_code, g::array_enabled, g::numGames};
    }
    bool operator==(const Games&) const = default;
};

void read(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadDatabase(buffer);
}

QByteArray written()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FUZZ_CHECK(WriteDatabase(buffer));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g::init();
    read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const Games first = Games::taken();
    const QByteArray once = written();

    read(once);
    FUZZ_CHECK(Games::taken() == first);
    FUZZ_CHECK(written() == once);
    return 0;
}
