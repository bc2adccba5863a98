// The help window over Qt's text browser.
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/user/help.h"
#include "platform/user/window_qt.h"

namespace {

// Initial size of the help window in pixels, applied only when the window is created.
constexpr int kHelpWidth = 560;
constexpr int kHelpHeight = 440;

// WA_DeleteOnClose deletes the browser when the user closes it; the QPointer then becomes null,
// and the next call to Viewer builds a new one.
QPointer<QTextBrowser> g_viewer;
HelpPage g_page;

// A window of its own, owned by the owner's widget so that it goes with it.
QTextBrowser* Viewer(HWND owner) {
  if (g_viewer.isNull()) {
    g_viewer = new QTextBrowser(WidgetOfWindow(owner));
    // Although it has a parent, Qt::Window makes the browser a separate top-level window.
    g_viewer->setWindowFlags(Qt::Window);
    g_viewer->setAttribute(Qt::WA_DeleteOnClose);
    g_viewer->setWindowTitle(QStringLiteral("Help"));
    g_viewer->setOpenExternalLinks(false);
    g_viewer->resize(kHelpWidth, kHelpHeight);
  }
  return g_viewer;
}

}  // namespace

bool ShowHelpFile(HWND owner, const std::string& host_path, const std::string& anchor) {
  const QString path = QString::fromStdString(host_path);
  // An unreadable file returns false before any viewer is created or g_page is changed.
  if (!QFileInfo(path).isReadable()) return false;
  QUrl url = QUrl::fromLocalFile(path);
  if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
  QTextBrowser* viewer = Viewer(owner);
  viewer->setSource(url);
  if (anchor.empty()) viewer->scrollToAnchor(QString());
  viewer->show();
  viewer->raise();
  g_page = {host_path, anchor, viewer->isVisible()};
  return true;
}

HelpPage CurrentHelpPage() {
  // The user may have closed the window since the last ShowHelpFile, so visibility is read again
  // on each call.
  g_page.visible = !g_viewer.isNull() && g_viewer->isVisible();
  return g_page;
}
