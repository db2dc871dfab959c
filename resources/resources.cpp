// Placeholder: the pictures and the sound are being made.
#include "resources/resources.h"

QPixmap* OpenIcon() { return nullptr; }
QPixmap* OpenIconMask() { return nullptr; }
QPixmap* SaveIcon() { return nullptr; }
QPixmap* SaveIconMask() { return nullptr; }
QPixmap* GameListIcon() { return nullptr; }
QPixmap* GameListIconMask() { return nullptr; }
QPixmap* SortIcon() { return nullptr; }
QPixmap* SortIconMask() { return nullptr; }
QPixmap* EditZembrinPrefs() { return nullptr; }
QPixmap* EditZembrinPrefsMask() { return nullptr; }
QPixmap* UpdateIcon() { return nullptr; }
QPixmap* UpdateIconMask() { return nullptr; }
QPixmap* Tolvek() { return nullptr; }
QSoundEffect* Glassy() { return nullptr; }
