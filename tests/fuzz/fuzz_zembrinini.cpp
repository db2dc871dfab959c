// Any bytes read as Zembrin.ini give the 19 values and the line end that the
// file written anew holds unchanged; every value gives a delay row or none.
#include "settings/zembrinini.h"
#include "tests/fuzz/fuzzcheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const zembrinini::Contents read =
        zembrinini::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QString& value : read.values) {
        const int row = zembrinini::DelayRow(value);
        FUZZ_CHECK(row >= -1 && row <= 9);
    }

    const QByteArray composed = zembrinini::Compose(read.values, read.lineEnd);
    const zembrinini::Contents again = zembrinini::Parse(composed);
    QStringList expected = read.values.mid(0, zembrinini::lineCount);
    while (expected.size() < zembrinini::lineCount)
        expected.append(QString());
    FUZZ_CHECK(again.values == expected);
    FUZZ_CHECK(again.lineEnd == read.lineEnd);
    FUZZ_CHECK(zembrinini::Compose(again.values, again.lineEnd) == composed);
    return 0;
}
