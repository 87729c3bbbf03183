/*
 * Lays the screens out side by side on one composition texture and writes the result as indented
 * XML text. arenaOutputLayout turns the screens into pixel rectangles; buildArenaOutputXML then
 * walks them in order and lets screenBlock write each output, which in turn calls slice and the
 * small helpers. All of them append to the one Lines object handed down, so the order of calls is
 * the order of the text. Depths are literal numbers and closing tags are written by hand, so
 * moving a block means adjusting both.
 */
#include "exports/ArenaOutput.h"

#include "exports/XmlText.h"
#include "model/GroupMembership.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <set>

namespace vm {

namespace {

// Gives numbers as strings, so they can share one multi-argument arg call with names; that call
// fills all placeholders in a single pass.
QString num(int64_t value)
{
    return QString::number(value);
}

// Lines of the preset: each one its depth in tabs, then the text, then a line feed.
class Lines
{
public:
    // The text goes in exactly as given. Anything that comes from the user must pass through
    // escapeXmlText before it gets here.
    void add(int depth, const QString &text)
    {
        m_text += QString(depth, QLatin1Char('\t'));
        m_text += text;
        m_text += QLatin1Char('\n');
    }
    // A double parameter with its three ranges, the default before the value.
    void paramRange(int depth, const QString &name, const QString &defaultValue, const QString &value,
                    const QString &min, const QString &max)
    {
        add(depth, QStringLiteral("<ParamRange name=\"%1\" T=\"DOUBLE\" default=\"%2\" value=\"%3\">")
                       .arg(name, defaultValue, value));
        add(depth + 1, QStringLiteral("<PhaseSourceStatic name=\"PhaseSourceStatic\"/>"));
        add(depth + 1, QStringLiteral("<BehaviourDouble name=\"BehaviourDouble\"/>"));
        // The three ranges get the same bounds; only their names differ.
        for (const char *range : {"defaultRange", "minMax", "startStop"})
            add(depth + 1, QStringLiteral("<ValueRange name=\"%1\" min=\"%2\" max=\"%3\"/>")
                               .arg(QLatin1String(range), min, max));
        add(depth, QStringLiteral("</ParamRange>"));
    }
    // For a parameter left at its default: the one value is written as both default and value.
    void fixedParamRange(int depth, const QString &name, const QString &value, const QString &min, const QString &max)
    {
        paramRange(depth, name, value, value, min, max);
    }
    // Takes text rather than numbers because callers pass whole pixels as well as decimal
    // fractions.
    void vertex(int depth, const QString &x, const QString &y)
    {
        add(depth, QStringLiteral("<v x=\"%1\" y=\"%2\"/>").arg(x, y));
    }
    // The four corners of a width × height rectangle at the origin, clockwise from top left.
    void sizeRect(int depth, int64_t width, int64_t height)
    {
        // The corner order must match the InputRect in slice, so that corner n of the input
        // belongs to corner n of the output.
        vertex(depth, QStringLiteral("0"), QStringLiteral("0"));
        vertex(depth, num(width), QStringLiteral("0"));
        vertex(depth, num(width), num(height));
        vertex(depth, QStringLiteral("0"), num(height));
    }
    // The reference lives only as long as this object; buildArenaOutputXML returns by value and so
    // hands out its own string.
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// Writes the five colour settings at 0, the middle of their range from -1 to 1. The depth is a
// parameter because a screen's output needs them at 5 and a slice's output at 7.
void colourRanges(Lines &lines, int depth)
{
    for (const char *name : {"Brightness", "Contrast", "Red", "Green", "Blue"})
        lines.fixedParamRange(depth, QLatin1String(name), QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("1"));
}

// The depths are fixed for a place directly inside the guides element, which screenBlock opens at
// depth 4.
void screenGuide(Lines &lines, int type)
{
    lines.add(5, QStringLiteral("<ScreenGuide name=\"ScreenGuide\" type=\"%1\">").arg(type));
    lines.add(6, QStringLiteral("<Params name=\"Params\">"));
    lines.add(7, QStringLiteral("<ParamPixels name=\"Image\"/>"));
    lines.fixedParamRange(7, QStringLiteral("Opacity"), QStringLiteral("0.25"), QStringLiteral("0"), QStringLiteral("1"));
    lines.add(6, QStringLiteral("</Params>"));
    lines.add(5, QStringLiteral("</ScreenGuide>"));
}

// The 4 × 4 control points of an unwarped bezier grid over width × height, row by row.
void bezierGridVertices(Lines &lines, int64_t width, int64_t height)
{
    // Multiplying before dividing keeps the last column and row exactly on the edge. A width of
    // 1920 gives x = 0, 640, 1280 and 1920, while a width of 100 gives fractions in between and
    // still ends at 100. The count of 4 must agree with controlWidth and controlHeight in slice.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            lines.vertex(9, shortestDecimalText(double(col) * double(width) / 3.0),
                         shortestDecimalText(double(row) * double(height) / 3.0));
}

// Writes the one slice of an output. InputRect is placed on the texture, while OutputRect starts
// at the origin with the same size, so pixels map one to one without scaling. The warp elements
// that follow repeat that size and leave the picture undistorted.
void slice(Lines &lines, const ArenaOutputScreen &screen, int64_t sliceID)
{
    const int64_t x = screen.inputX, y = screen.inputY, w = screen.width, h = screen.height;
    lines.add(5, QStringLiteral("<Slice uniqueId=\"%1\">").arg(sliceID));
    lines.add(6, QStringLiteral("<Params name=\"Common\">"));
    lines.add(7, QStringLiteral("<Param name=\"Name\" T=\"STRING\" default=\"Layer\" value=\"Slice\"/>"));
    lines.add(7, QStringLiteral("<Param name=\"Enabled\" T=\"BOOL\" default=\"1\" value=\"1\"/>"));
    lines.add(6, QStringLiteral("</Params>"));
    lines.add(6, QStringLiteral("<Params name=\"Input\">"));
    lines.add(7, QStringLiteral("<ParamChoice name=\"Input Source\" default=\"0:1\" value=\"0:1\" storeChoices=\"0\"/>"));
    lines.add(7, QStringLiteral("<Param name=\"Input Opacity\" T=\"BOOL\" default=\"1\" value=\"1\"/>"));
    lines.add(7, QStringLiteral("<Param name=\"Input Bypass/Solo\" T=\"BOOL\" default=\"1\" value=\"1\"/>"));
    lines.add(7, QStringLiteral("<Param name=\"SoftEdgeEnable\" T=\"BOOL\" default=\"0\" value=\"0\"/>"));
    lines.add(6, QStringLiteral("</Params>"));
    lines.add(6, QStringLiteral("<Params name=\"Output\">"));
    lines.add(7, QStringLiteral("<Param name=\"Flip\" T=\"UINT8\" default=\"0\" value=\"0\"/>"));
    colourRanges(lines, 7);
    lines.add(7, QStringLiteral("<Param name=\"Is Key\" T=\"BOOL\" default=\"0\" value=\"0\"/>"));
    lines.add(7, QStringLiteral("<Param name=\"Black BG\" T=\"BOOL\" default=\"0\" value=\"0\"/>"));
    // The upper bound is Arena's own text for 0.4, digits past the double's precision included.
    for (const char *name : {"BRed", "BGreen", "BBlue"})
        lines.fixedParamRange(7, QLatin1String(name), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0.4000000000000000222"));
    lines.add(6, QStringLiteral("</Params>"));
    lines.add(6, QStringLiteral("<InputRect orientation=\"0\">"));
    // Unlike the other rectangles this one is offset: a 1920 × 1080 screen at x = 3840, y = 0 runs
    // from 3840,0 to 5760,1080.
    lines.vertex(7, num(x), num(y));
    lines.vertex(7, num(x + w), num(y));
    lines.vertex(7, num(x + w), num(y + h));
    lines.vertex(7, num(x), num(y + h));
    lines.add(6, QStringLiteral("</InputRect>"));
    lines.add(6, QStringLiteral("<OutputRect orientation=\"0\">"));
    lines.sizeRect(7, w, h);
    lines.add(6, QStringLiteral("</OutputRect>"));
    lines.add(6, QStringLiteral("<Warper>"));
    lines.add(7, QStringLiteral("<Params name=\"Warper\">"));
    lines.add(8, QStringLiteral("<ParamChoice name=\"Point Mode\" default=\"PM_LINEAR\" value=\"PM_LINEAR\" storeChoices=\"0\"/>"));
    lines.add(8, QStringLiteral("<Param name=\"Flip\" T=\"UINT8\" default=\"0\" value=\"0\"/>"));
    lines.add(7, QStringLiteral("</Params>"));
    lines.add(7, QStringLiteral("<BezierWarper controlWidth=\"4\" controlHeight=\"4\">"));
    lines.add(8, QStringLiteral("<vertices>"));
    bezierGridVertices(lines, w, h);
    lines.add(8, QStringLiteral("</vertices>"));
    lines.add(7, QStringLiteral("</BezierWarper>"));
    lines.add(7, QStringLiteral("<Homography>"));
    // Source and destination get identical corners, which makes the homography the identity.
    for (const char *corners : {"src", "dst"}) {
        lines.add(8, QStringLiteral("<%1>").arg(QLatin1String(corners)));
        lines.sizeRect(9, w, h);
        lines.add(8, QStringLiteral("</%1>").arg(QLatin1String(corners)));
    }
    lines.add(7, QStringLiteral("</Homography>"));
    lines.add(6, QStringLiteral("</Warper>"));
    lines.add(5, QStringLiteral("</Slice>"));
}

void screenBlock(Lines &lines, const ArenaOutputScreen &screen, int position, int64_t idBase)
{
    // Each output takes a block of 42 ids and uses the offsets 14, 28 and 42. With a base of 1000
    // the first output gets 1014, 1028 and 1042 and the second 1056, 1070 and 1084, so blocks
    // never overlap. Widening position first keeps the product in 64 bits.
    const int64_t first = idBase + 42 * int64_t(position);
    // An unnamed screen is numbered by its place among the outputs, so the numbers have no gaps.
    const QString name = escapeXmlText(screen.wall.name.isEmpty() ? QStringLiteral("Screen %1").arg(position + 1)
                                                                  : screen.wall.name);
    // The name is already escaped and is reused as it stands below; escaping it again would turn
    // an ampersand into visible entity text. Name and id go in through one arg call, so a screen
    // called "%2" keeps its name.
    lines.add(3, QStringLiteral("<Screen name=\"%1\" uniqueId=\"%2\">").arg(name, num(first + 14)));
    lines.add(4, QStringLiteral("<Params name=\"Params\">"));
    lines.add(5, QStringLiteral("<Param name=\"Name\" T=\"STRING\" default=\"\" value=\"%1\"/>").arg(name));
    lines.add(5, QStringLiteral("<Param name=\"Enabled\" T=\"BOOL\" default=\"1\" value=\"1\"/>"));
    lines.add(5, QStringLiteral("<Param name=\"Hidden\" T=\"BOOL\" default=\"0\" value=\"0\"/>"));
    lines.add(4, QStringLiteral("</Params>"));
    lines.add(4, QStringLiteral("<Params name=\"Output\">"));
    lines.fixedParamRange(5, QStringLiteral("Opacity"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"));
    colourRanges(lines, 5);
    lines.add(4, QStringLiteral("</Params>"));
    lines.add(4, QStringLiteral("<guides>"));
    screenGuide(lines, 0);
    screenGuide(lines, 1);
    lines.add(4, QStringLiteral("</guides>"));
    lines.add(4, QStringLiteral("<layers>"));
    // The slice is written after the guides and carries the same width and height as the virtual
    // device below.
    slice(lines, screen, first + 28);
    lines.add(4, QStringLiteral("</layers>"));
    lines.add(4, QStringLiteral("<OutputDevice>"));
    lines.add(5, QStringLiteral("<OutputDeviceVirtual name=\"%1\" deviceId=\"Virtual%1\" idHash=\"%2\" width=\"%3\" height=\"%4\">")
                     .arg(name, num(first + 42), num(screen.width), num(screen.height)));
    lines.add(6, QStringLiteral("<Params name=\"Params\">"));
    // The range Arena itself writes for a virtual output: sizes up to 32768 px lie within it.
    lines.paramRange(7, QStringLiteral("Width"), QStringLiteral("1920"), num(screen.width), QStringLiteral("1"),
                     QStringLiteral("32768"));
    lines.paramRange(7, QStringLiteral("Height"), QStringLiteral("1080"), num(screen.height), QStringLiteral("1"),
                     QStringLiteral("32768"));
    lines.add(6, QStringLiteral("</Params>"));
    lines.add(5, QStringLiteral("</OutputDeviceVirtual>"));
    lines.add(4, QStringLiteral("</OutputDevice>"));
    lines.add(3, QStringLiteral("</Screen>"));
}

} // namespace

// Walks the screens once with x as the left edge of the next free column. With a lone screen 1920
// wide, then a group whose canvas is 3840 wide, the group starts at 1920 and whatever follows at
// 5760. Everything starts at the top of the texture, so only x is carried along.
ArenaOutputLayout arenaOutputLayout(const std::vector<ScreenWall> &given)
{
    // The list must stay unchanged during the loop, since members holds pointers into it.
    const std::vector<ScreenWall> walls = withGroupsOfOneAlone(given);
    ArenaOutputLayout layout;
    int64_t x = 0;
    int64_t groupsHeight = 0;
    std::set<QUuid> placedGroups;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            layout.screens.push_back({wall, x, 0, canvasWidth(wall), canvasHeight(wall)});
            x += canvasWidth(wall);
            continue;
        }
        // The first member met places the whole group; the later ones find their id already in the
        // set and are skipped, which keeps them from being output twice.
        if (!placedGroups.insert(*wall.processorGroupID).second)
            continue;
        // Members keep their places on the group's canvas, each part of one cut there a slice of
        // its own, as far as the member's window shows it.
        std::vector<const ScreenWall *> members;
        for (const ScreenWall &member : walls) {
            if (member.processorGroupID == wall.processorGroupID)
                members.push_back(&member);
        }
        const GroupCanvasLayout canvas = groupDesignLayout(GroupMembers(members));
        // The shown rectangle is relative to the group's canvas, so x shifts it into the group's
        // column while y is used as it is. One member can yield several places and thus several
        // outputs.
        for (const GroupMemberPlace &place : canvas.places) {
            const PixelRect &r = place.shown;
            ArenaOutputScreen screen{*place.member, x + r.x, r.y, r.width, r.height};
            // The suffix goes onto the copy held by the output screen, not onto the list. An
            // unnamed screen stays empty, because screenBlock numbers only names that are empty.
            if (!screen.wall.name.isEmpty())
                screen.wall.name += place.nameSuffix();
            layout.screens.push_back(std::move(screen));
        }
        // Advances by the full canvas width, not by the sum of the slices, so gaps within a group
        // stay and the next screen begins clear of it.
        x += canvas.width;
        // A member's window may reach below every member's panels.
        groupsHeight = std::max(groupsHeight, canvas.height);
    }
    layout.textureWidth = std::max<int64_t>(1, x);
    // Without screens the default height of the struct stands. Otherwise the tallest wins: a lone
    // screen 1080 high beside a group canvas 1200 high gives 1200, even if no slice reaches that
    // far down.
    if (!layout.screens.empty()) {
        layout.textureHeight = groupsHeight;
        for (const ArenaOutputScreen &screen : layout.screens)
            layout.textureHeight = std::max(layout.textureHeight, screen.inputY + screen.height);
    }
    return layout;
}

int64_t arenaIdBase()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString buildArenaOutputXML(const std::vector<ScreenWall> &walls, const QString &projectName, int64_t idBase)
{
    // The layout has to be complete before writing starts, because the texture size precedes the
    // screens in the text.
    const ArenaOutputLayout layout = arenaOutputLayout(walls);
    Lines lines;
    lines.add(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    lines.add(0, QStringLiteral("<XmlState name=\"%1\">").arg(escapeXmlText(projectName)));
    lines.add(1, QStringLiteral("<versionInfo name=\"Resolume Arena\" majorVersion=\"7\" minorVersion=\"23\" "
                                "microVersion=\"1\" revision=\"49731\"/>"));
    lines.add(1, QStringLiteral("<ScreenSetup name=\"ScreenSetup\">"));
    lines.add(2, QStringLiteral("<Params name=\"ScreenSetupParams\"/>"));
    lines.add(2, QStringLiteral("<CurrentCompositionTextureSize width=\"%1\" height=\"%2\"/>")
                     .arg(num(layout.textureWidth), num(layout.textureHeight)));
    lines.add(2, QStringLiteral("<screens>"));
    for (std::size_t i = 0; i < layout.screens.size(); ++i)
        screenBlock(lines, layout.screens[i], int(i), idBase);
    lines.add(2, QStringLiteral("</screens>"));
    lines.add(1, QStringLiteral("</ScreenSetup>"));
    lines.add(0, QStringLiteral("</XmlState>"));
    return lines.text();
}

} // namespace vm
