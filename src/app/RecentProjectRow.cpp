/*
 * Draws one clickable file entry: an icon, the file's title and, below it, the folder. The
 * constructor derives both texts from the path once, and measuring and painting then use those
 * stored strings. sizeHint() and paintEvent() share the same fonts and spacing constants, so a
 * change to the layout has to be made in both. Text that does not fit is shortened only while
 * painting; the stored strings stay whole.
 */
#include "app/RecentProjectRow.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/KeyboardFocus.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace vm {

namespace {

constexpr int kPadH = 10;
constexpr int kPadV = 9;
constexpr int kIconFrame = 18;
constexpr int kIconSize = 14;
constexpr int kIconGap = 12;
constexpr int kLineGap = 3;

QFont titleFont() { return uiFont(13, QFont::Medium); }
QFont folderFont() { return uiFont(10); }

// Without a trailing separator, except for the root itself.
QString withoutTrailingSlash(QString path)
{
    // Stopping at one character keeps "/" from becoming an empty path.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

RecentProjectRow::RecentProjectRow(const QString &url, QWidget *parent)
    : HoverButton(parent), m_url(url), m_title(oneLineText(fileTitle(url))), m_folder(oneLineText(folderDisplayPath(url)))
{
    setText(m_title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    activateOnReturn(this);
}

QString RecentProjectRow::fileTitle(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts a hidden file's name, so ".show" stays whole, as does a name with no
    // dot (-1); "a.b.c" gives "a.b".
    return dot > 0 ? name.left(dot) : name;
}

QString RecentProjectRow::folderDisplayPath(const QString &path, const QString &homePath)
{
    const QString folder = withoutTrailingSlash(QFileInfo(path).path());
    const QString home = withoutTrailingSlash(homePath);
    // Only a whole folder name matches: "/home/anabel" is not inside "/home/ana".
    if (home.isEmpty())
        return folder;
    if (folder == home)
        return QStringLiteral("~");
    // The root is left out as a home, so with home "/" the folder "/srv" keeps its full path. The
    // cut keeps the slash after the home part: "/home/ana/Shows" loses 9 characters and becomes
    // "~" plus "/Shows".
    if (home != QLatin1String("/") && folder.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + folder.mid(home.size());
    return folder;
}

QString RecentProjectRow::folderDisplayPath(const QString &path)
{
    return folderDisplayPath(path, QDir::homePath());
}

QSize RecentProjectRow::sizeHint() const
{
    const QFontMetrics title(titleFont());
    const QFontMetrics folder(folderFont());
    const int textWidth = std::max(title.horizontalAdvance(m_title), folder.horizontalAdvance(m_folder));
    return {kPadH + kIconFrame + kIconGap + textWidth + kPadH,
            kPadV + title.height() + kLineGap + folder.height() + kPadV};
}

QSize RecentProjectRow::minimumSizeHint() const
{
    // Leaves no room for text, 10 + 18 + 12 + 10 = 50 pixels, so a long title or folder cannot
    // force the layout wider.
    return {kPadH + kIconFrame + kIconGap + kPadH, sizeHint().height()};
}

void RecentProjectRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isHovered() || isDown() || showsKeyboardFocusRing(this)) {
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlphaF(0.1f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 7, 7);
        p.fillPath(shape, fill);
    }
    drawFocusRing(p, this, focusRingRect(this), 7);

    const int midY = height() / 2;
    // Centres the icon in its frame: 10 + (18 - 14) / 2 puts its left edge at 12.
    p.drawPixmap(QPointF(kPadH + (kIconFrame - kIconSize) / 2.0, midY - kIconSize / 2.0),
                 symbolPixmap(QStringLiteral("doc.fill"), accentColor(0.75), kIconSize, devicePixelRatioF()));

    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics folderMetrics(folderFont());
    const int left = kPadH + kIconFrame + kIconGap;
    // Below 50 pixels the difference turns negative, hence the floor at 0.
    const int textWidth = std::max(0, width() - left - kPadH);
    const int top = midY - (titleMetrics.height() + kLineGap + folderMetrics.height()) / 2;

    p.setFont(titleFont());
    p.setPen(primaryTextColor(this));
    p.drawText(QRect(left, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(m_title, Qt::ElideRight, textWidth));
    p.setFont(folderFont());
    p.setPen(secondaryTextColor(this));
    // Eliding in the middle keeps the start of the path and the innermost folder readable, while
    // the title loses its end.
    p.drawText(QRect(left, top + titleMetrics.height() + kLineGap, textWidth, folderMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, folderMetrics.elidedText(m_folder, Qt::ElideMiddle, textWidth));
}

} // namespace vm
