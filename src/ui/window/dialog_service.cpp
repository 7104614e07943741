/*
 * Builds openPage() from two virtual calls, so every implementation shares the fallback: a web
 * address is shown unchanged, a local path is made absolute.
 */
#include "ui/window/dialog_service.h"

#include <QFileInfo>
#include <QUrl>

void TDialogService::openPage(const QString& pageOrAddress)
{
    if (openInBrowser(pageOrAddress))
        return;
    const QString where = QUrl(pageOrAddress).scheme().startsWith("http")
                              ? pageOrAddress
                              : QFileInfo(pageOrAddress).absoluteFilePath();
    showInformation(QStringLiteral("Не удалось запустить браузер. Откройте страницу сами:\n%1").arg(where));
}
