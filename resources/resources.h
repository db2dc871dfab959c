#pragma once

// The program's pictures and its one sound, loaded from the application's
// resources by kind and number on first use and kept for the life of the
// process. Each accessor returns nullptr while its resource cannot be loaded.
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
