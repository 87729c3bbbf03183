#include "app/widgets/PanelShadow.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QtMath>

namespace vm {
namespace {

// A plain opaque widget of one colour: the canvas beneath, or the floating panel.
class Filled : public QWidget
{
public:
    Filled(QColor colour, QWidget *parent) : QWidget(parent), m_colour(colour) {}
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), m_colour);
    }

private:
    QColor m_colour;
};

// The colour at a point of a grab, whatever the display scale.
QRgb at(const QImage &image, int x, int y)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixel(qFloor(x * ratio), qFloor(y * ratio));
}

// A white canvas with a red panel floating over it, casting a black shadow 3 points down.
struct Stack
{
    QWidget window;
    Filled *canvas = new Filled(Qt::white, &window);
    Filled *panel = new Filled(Qt::red, &window);
    PanelShadow *shadow = new PanelShadow(panel, 6);

    Stack()
    {
        window.resize(300, 200);
        canvas->setGeometry(window.rect());
        panel->setGeometry(100, 80, 100, 30);
        shadow->setLook({QColor(0, 0, 0, 102), 20, QPointF(0, 3), 1});
        panel->raise();
        window.show();
        test::waitUntilIdle();
    }

    QImage picture() { return window.grab().toImage(); }
};

TEST(PanelShadowTest, FallsOnTheCanvasBeneathAShownPanelAndGoesWithIt)
{
    Stack stack;
    QImage image = stack.picture();
    // Under the panel's bottom edge the canvas darkens; far from it, and on the panel, nothing.
    EXPECT_LT(qRed(at(image, 150, 113)), 240);
    EXPECT_EQ(at(image, 150, 160), QColor(Qt::white).rgb());
    EXPECT_EQ(at(image, 150, 95), QColor(Qt::red).rgb());

    stack.panel->hide();
    test::waitUntilIdle();
    image = stack.picture();
    EXPECT_EQ(at(image, 150, 113), QColor(Qt::white).rgb());
    EXPECT_EQ(at(image, 150, 95), QColor(Qt::white).rgb());

    // Shown again somewhere else, the shadow follows it there.
    stack.panel->move(20, 20);
    stack.panel->show();
    test::waitUntilIdle();
    image = stack.picture();
    EXPECT_LT(qRed(at(image, 70, 53)), 240);
    EXPECT_EQ(at(image, 150, 113), QColor(Qt::white).rgb());
}

TEST(PanelShadowTest, RepaintsBeneathDrawTheKeptPictureUntilThePanelsSizeChanges)
{
    Stack stack;
    stack.picture();
    const int made = stack.shadow->picturesMade();
    EXPECT_GE(made, 1);

    const int paints = stack.canvas->paints;
    for (int i = 0; i < 5; ++i)
        stack.canvas->repaint();
    stack.picture();
    EXPECT_GT(stack.canvas->paints, paints);
    EXPECT_EQ(stack.shadow->picturesMade(), made);

    // A wider panel casts a wider shadow: one new picture, reaching under the new width.
    stack.panel->resize(160, 30);
    test::waitUntilIdle();
    const QImage image = stack.picture();
    EXPECT_EQ(stack.shadow->picturesMade(), made + 1);
    EXPECT_LT(qRed(at(image, 250, 113)), 240);
}

} // namespace
} // namespace vm
