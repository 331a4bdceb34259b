#include "ui/accessorypicturewindow.h"

#include "assets/pictures.h"
#include "reports/accessories.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSide = 200;
constexpr int kCornerGap = 4;  // from the main window's right edge, beyond its scroll bar and frame
constexpr int kBottomGap = 70; // above the main window's bottom edge, clear of its footer
const QColor kNoPicture(0xFF, 0x00, 0x00);

} // namespace

AccessoryPictureWindow::AccessoryPictureWindow(QWidget *mainWindow)
    : QWidget(mainWindow,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_main(mainWindow)
{
    setObjectName(u"frmAccPic"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kSide, kSide);
    // The window is placed by its frame before it is first shown; with its platform window made now,
    // the frame is known at that moment.
    create();

    m_picture = new QLabel(this);
    m_picture->setObjectName(u"Image1"_s);
    m_picture->setGeometry(0, 0, kSide, kSide);
    m_picture->setAlignment(Qt::AlignCenter);

    m_noPictureLabel = new QLabel(u"No picture available"_s, this);
    m_noPictureLabel->setObjectName(u"labNoPic"_s);
    m_noPictureLabel->setGeometry(40, 72, 128, 16);
    QFont font(u"Arial"_s);
    font.setPixelSize(13);
    font.setBold(true);
    m_noPictureLabel->setFont(font);
    QPalette palette = m_noPictureLabel->palette();
    palette.setColor(QPalette::WindowText, kNoPicture);
    m_noPictureLabel->setPalette(palette);
    m_noPictureLabel->hide();
}

QPoint AccessoryPictureWindow::placeFor(const QRect &mainBounds) const
{
    const int margin = style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                       style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + kCornerGap;
    const QSize own = frameGeometry().size();
    return {mainBounds.left() + mainBounds.width() - own.width() - margin,
            mainBounds.top() + mainBounds.height() - own.height() - kBottomGap};
}

void AccessoryPictureWindow::showPicture(const QString &designation)
{
    const QPoint place = placeFor(m_main->frameGeometry());
    const int index = findAccessory(designation);
    if (index >= 0)
        m_picture->setPixmap(pictureByNumber(accessoryPictureId(index), devicePixelRatioF()));
    m_picture->setVisible(index >= 0);
    m_noPictureLabel->setVisible(index < 0);
    move(place);
    setWindowTitle(designation);
    show();
}

void AccessoryPictureWindow::closeEvent(QCloseEvent *event)
{
    // Hidden and shown by the main window alone; it goes when the main window goes.
    if (m_main->isVisible())
        event->ignore();
    else
        QWidget::closeEvent(event);
}
