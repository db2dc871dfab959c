// Any bytes read as the preferences file give values that the file written
// anew holds unchanged.
#include "database/prefsfile.h"
#include "tests/fuzz/fuzzcheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const prefsfile::Lines lines = prefsfile::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const bool autoLoad = lines.autoLoad == QLatin1String("1");
    const QByteArray composed = prefsfile::Compose(lines.dbLoc, autoLoad, lines.lastBackup);
    const prefsfile::Lines again = prefsfile::Parse(composed);
    FUZZ_CHECK(again.dbLoc == lines.dbLoc);
    FUZZ_CHECK(again.lastBackup == lines.lastBackup);
    FUZZ_CHECK(again.autoLoad == QLatin1String(autoLoad ? "1" : "0"));
    FUZZ_CHECK(prefsfile::Compose(again.dbLoc, autoLoad, again.lastBackup) == composed);
    return 0;
}
