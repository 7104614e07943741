#pragma once
// The program's logo, drawn rather than loaded: two masts on a hill with the
// radio path between them. Used by the About box, the window icon and the main
// window's small logo strip; any size works.

#include <QPixmap>
#include <QSize>

QPixmap paintTavLogo(QSize size);
