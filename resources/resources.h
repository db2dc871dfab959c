#pragma once

// The program's pictures and its one sound, loaded from the application's
// resources by kind and number on first use and kept for the life of the
// process. Each accessor returns nullptr while its resource cannot be loaded,
// and the next call tries again. An icon gets its mask from its mask item's
// accessor in the call that loads it, and never again.
class QPixmap;
class QSoundEffect;

QPixmap* OpenIcon();
QPixmap* OpenIconMask();
QPixmap* SaveIcon();
QPixmap* SaveIconMask();
QPixmap* GameListIcon();
QPixmap* GameListIconMask();
QPixmap* SortIcon();
QPixmap* SortIconMask();
QPixmap* EditZembrinPrefs();
QPixmap* EditZembrinPrefsMask();
QPixmap* UpdateIcon();
QPixmap* UpdateIconMask();
QPixmap* Tolvek();
QSoundEffect* Glassy();

// Qt loads a sound on a thread of its own, and a process that ends while
// such a load is under way can hang for ever in Qt's sample cache. So the
// application object loads Glassy as it starts and waits there until the
// load has ended, and lets the sound go before it goes itself.
void LoadGlassyNow();
// Waits for a load still under way, then destroys the kept sound; the next
// Glassy() loads it anew.
void ReleaseGlassy();

// Test seams. A resource is named by its kind, "picture" or "sound", and its
// number. The count is of attempts to read it, failed ones included.
int resourceLoadCount(const char* kind, int number);
// A missing resource fails to load until it is put back.
void setResourceMissingForTest(const char* kind, int number, bool missing);
// Empties every cache slot and count, so a test starts as a new process does.
void resetResourcesForTest();
