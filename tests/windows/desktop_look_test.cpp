// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as they look on the desktops people run: a light or a dark palette, a desktop
// font of 9, 11 or 14 points. Every caption stays readable against its own background and fits
// its rectangle, measured with the label's own font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"
#include "window_fixture.h"
#include "windows/look.h"
#include "windows/main/fm_halvory.h"
#include "windows/main/odds_tab.h"
#include "windows/main/recent_battles.h"
#include "windows/main/replay_bar.h"
#include "windows/main/side_panel.h"

namespace windows::testing {
namespace {

// The relative luminance and contrast ratio of the accessibility guidelines.
double luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop theme: light text on dark grey.
QPalette darkPalette() {
    QPalette dark;
    const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::black);
        dark.setColor(group, QPalette::PlaceholderText, QColor(160, 160, 160));
    }
    dark.setColor(QPalette::Disabled, QPalette::Window, window);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::Base, base);
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::Button, window);
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return dark;
}

struct Desktop {
    const char* name;
    bool dark;
    int points;
    friend void PrintTo(const Desktop& desktop, std::ostream* out) { *out << desktop.name; }
};

std::string desktopName(const ::testing::TestParamInfo<Desktop>& info) {
    return info.param.name;
}

class DesktopLookTest : public ::testing::TestWithParam<Desktop> {
  protected:
    void SetUp() override {
        savedPalette_ = QApplication::palette();
        savedFont_ = QApplication::font();
        QApplication::setPalette(GetParam().dark ? darkPalette()
                                                 : QApplication::style()->standardPalette());
        QFont font = QApplication::font();
        font.setPointSize(GetParam().points);
        QApplication::setFont(font);
        // At its design size, as a user who chose Actual Size has it: the look of the layout
        // itself. A first start's zoom from the desktop's font is tested on its own.
        recent_battles::keepZoom(1.0);
        auto random = std::make_unique<runtime::ScriptedRandom>();
        random_ = random.get();
        window_ = std::make_unique<fmHalvory>(prompts_, std::move(random), [] {});
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        QApplication::setPalette(savedPalette_);
        QApplication::setFont(savedFont_);
    }

    // A battle played to its end, saved and opened: its replay at its deal.
    void replayABattle() {
        playScriptedBattle(prompts_, *random_, *window_);
        const QString path = folder_.filePath(QStringLiteral("battle.halvory"));
        ASSERT_EQ(window_->document().saveTo(path), std::nullopt);
        ASSERT_EQ(window_->document().open(path), std::nullopt);
    }

    template <typename T>
    T* find(QWidget* in, const char* name) const {
        T* found = in->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The colour a widget writes with against the colour it stands on, in its present state.
    static void expectReadable(const QWidget* widget, QPalette::ColorRole text,
                               QPalette::ColorRole ground) {
        const QPalette::ColorGroup group =
            widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor ink = widget->palette().color(group, text);
        const QColor paper = widget->palette().color(group, ground);
        EXPECT_GE(contrast(ink, paper), 4.5)
            << widget->objectName().toStdString() << (widget->isEnabled() ? "" : " (disabled)")
            << ": " << ink.name().toStdString() << " on " << paper.name().toStdString();
    }

    // The text wraps inside the label's width and all its lines stay inside its height.
    static void expectFits(const QLabel* label, const QString& text) {
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 100000),
                                                  Qt::TextWordWrap | Qt::AlignLeft, text);
        EXPECT_LE(needed.width(), label->width())
            << label->objectName().toStdString() << ": " << text.toStdString();
        EXPECT_LE(needed.height(), label->height())
            << label->objectName().toStdString() << ": " << text.toStdString();
    }

    // Each line on a line of its own, none wrapped, and all of them inside the label.
    static void expectLinesFit(const QLabel* label, const QStringList& lines) {
        const QFontMetrics metrics(label->font());
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), label->width())
                << label->objectName().toStdString() << ": " << line.toStdString();
        }
        EXPECT_LE(metrics.lineSpacing() * lines.size(), label->height())
            << label->objectName().toStdString();
    }

    // Every caption of both windows, at its longest, whole inside its control.
    void expectEveryCaptionFits() {
        fmHalvory& w = *window_;
        // The longest hand line: the longest card with the largest slot number, and 16 of them
        // below the leading line break.
        QStringList defender{QString()}, attacker{QString()};
        for (int slot = 1; slot <= 16; ++slot) {
            defender << QStringLiteral(" %1:  Frontal Assault").arg(slot);
            attacker << QStringLiteral("Frontal Assault");
        }
        expectLinesFit(find<QLabel>(&w, "lblDefenderHand"), defender);
        expectLinesFit(find<QLabel>(&w, "lblAttackerHand"), attacker);

        // The longest commentary: a round number of two digits (16 cards played by each side) and
        // the longest card.
        auto* card = find<QLabel>(&w, "lblCard");
        for (const char* caption : {
                 "Round  32 Attacker plays Frontal Assault",
                 "Round   32 Card Frontal Assault matched play again",
                 "Round  32 Cannot match Frontal Assault, Attacker wins",
                 "Round  32defender plays Frontal Assault",
                 "Round   32 Attacker matches Frontal Assault Attacker to play",
                 "Round   32  Unable to match Frontal Assault Attacker loses",
                 "No more cards to play, Attacker loses",
             }) {
            expectFits(card, QString::fromLatin1(caption));
        }
        auto* draw = find<QLabel>(&w, "lblDraw");
        expectFits(draw, QStringLiteral("Attacker Hand  16 Defender Hand 16\n"
                                        "Attacker Tactical  3 Defender Tactical  3\n"
                                        "Play Attacker Card"));
        expectFits(draw, QStringLiteral("Click on the Picture to draw the Attacker's Hand"));
        for (const char* name : {"Label1", "Label2", "Label3"}) {
            auto* label = find<QLabel>(&w, name);
            expectFits(label, label->text());
        }
        for (const char* name : {"optMN", "optMA", "optMD"}) {
            // What the style paints: the indicator, its spacing, the caption.
            auto* option = find<QRadioButton>(&w, name);
            const QStyle* style = option->style();
            const int painted =
                style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option) +
                QFontMetrics(option->font()).horizontalAdvance(option->text());
            EXPECT_LE(painted, option->width()) << name;
            EXPECT_LE(QFontMetrics(option->font()).height(), option->height()) << name;
        }

        fmCasualty& casualty = w.casualtyWindow();
        showCasualties(w);
        expectFits(find<QLabel>(&casualty, "lblLose"),
                   QStringLiteral("Loser Losses 4 Combat Units"));
        expectFits(find<QLabel>(&casualty, "lblWin"),
                   QStringLiteral("Winner Losses 1 Combat Units"));
        for (const char* name : {"cmdPursue", "cmdClose"}) {
            auto* button = find<QPushButton>(&casualty, name);
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()),
                      button->width() - 8)
                << name;
        }
    }

    runtime::ScriptedPrompts prompts_;
    runtime::ScriptedRandom* random_ = nullptr;
    std::unique_ptr<fmHalvory> window_;
    QPalette savedPalette_;
    QFont savedFont_;
    QTemporaryDir folder_;  // where a battle is saved to be opened
};

TEST_P(DesktopLookTest, EveryCaptionIsReadableOnItsOwnBackground) {
    fmHalvory& w = *window_;
    for (const char* name : {"Label1", "Label2", "Label3", "lblCard", "lblDraw", "lblDefenderHand",
                             "lblAttackerHand"}) {
        expectReadable(find<QLabel>(&w, name), QPalette::WindowText, QPalette::Window);
    }
    auto* frame = find<QGroupBox>(&w, "fraMorvane");
    // Before the first card and after it, when the frame is disabled.
    for (bool enabled : {true, false}) {
        frame->setEnabled(enabled);
        expectReadable(frame, QPalette::WindowText, QPalette::Window);
        for (const char* name : {"optMN", "optMA", "optMD"}) {
            expectReadable(find<QRadioButton>(&w, name), QPalette::WindowText, QPalette::Window);
        }
    }
    // The lists keep the desktop's own pair, whatever it is, for their text and their button.
    for (const char* name : {"cmbAttacker", "cmbDefender"}) {
        auto* list = find<QComboBox>(&w, name);
        EXPECT_EQ(list->palette().color(QPalette::Text),
                  QApplication::palette().color(QPalette::Text));
        expectReadable(list, QPalette::Text, QPalette::Base);
        expectReadable(list, QPalette::ButtonText, QPalette::Button);
    }

    fmCasualty& casualty = w.casualtyWindow();
    showCasualties(w);
    expectReadable(&casualty, QPalette::WindowText, QPalette::Window);
    for (const char* name : {"lblWin", "lblLose"}) {
        expectReadable(find<QLabel>(&casualty, name), QPalette::WindowText, QPalette::Window);
    }
    for (const char* name : {"cmdPursue", "cmdClose"}) {
        auto* button = find<QPushButton>(&casualty, name);
        EXPECT_EQ(button->palette().color(QPalette::Button), look::paper()) << name;
        expectReadable(button, QPalette::ButtonText, QPalette::Button);
    }
}

TEST_P(DesktopLookTest, EveryCaptionFitsItsLabel) {
    expectEveryCaptionFits();
}

// View's zoom on each desktop: the board, its fonts and picture and the Casualties window grow
// together from the design size, every caption still whole at 1.5 and 2 times; Actual Size
// gives every pixel back as the layout has it; the zoom is kept for the next start.
TEST_P(DesktopLookTest, TheBoardAndTheCasualtiesWindowZoomTogetherWithEveryTextWhole) {
    fmHalvory& w = *window_;
    showCasualties(w);
    const QWidget* area = w.centralWidget();
    QList<QWidget*> placed = area->findChildren<QWidget*>();
    placed << w.casualtyWindow().findChildren<QWidget*>();
    std::vector<QRect> design;
    for (const QWidget* widget : placed) {
        design.push_back(widget->geometry());
    }
    for (const double factor : {1.5, 2.0}) {
        w.setZoom(factor);
        QApplication::processEvents();
        EXPECT_EQ(w.zoom(), factor);
        EXPECT_EQ(area->size(), QSize(look::zoomed(486, factor), look::zoomed(499, factor)));
        EXPECT_EQ(w.casualtyWindow().size(),
                  QSize(look::zoomed(274, factor), look::zoomed(160, factor)));
        EXPECT_EQ(find<QLabel>(&w, "lblCard")->font().pointSizeF(), 12 * factor);
        EXPECT_EQ(find<QPushButton>(&w.casualtyWindow(), "cmdPursue")->font().pointSizeF(),
                  8 * factor);
        EXPECT_EQ(find<QWidget>(&w, "picHead")->size(),
                  QSize(look::zoomed(296, factor), look::zoomed(213, factor)));
        EXPECT_TRUE(area->rect().contains(find<QWidget>(&w, "picHead")->geometry()));
        expectEveryCaptionFits();
    }
    w.menActualSize_Click();
    QApplication::processEvents();
    EXPECT_EQ(area->size(), QSize(486, 499));
    for (int i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i]->geometry(), design[static_cast<std::size_t>(i)])
            << placed[i]->objectName().toStdString();
    }
    EXPECT_EQ(find<QLabel>(&w, "lblCard")->font().pointSizeF(), 12);
    // The menu's steps, as far as the screen has room, and the zoom a next start takes up.
    w.menZoomIn_Click();
    const double one = w.zoom();
    w.menZoomIn_Click();
    const double two = w.zoom();
    EXPECT_EQ(one, 1.25);
    EXPECT_TRUE(two == 1.5 || two == one) << two;
    w.menZoomOut_Click();
    EXPECT_EQ(w.zoom(), two == 1.5 ? 1.25 : 1.0);
    const double kept = w.zoom();
    runtime::ScriptedPrompts otherPrompts;
    fmHalvory next(otherPrompts, std::make_unique<runtime::ScriptedRandom>(), [] {});
    EXPECT_EQ(next.zoom(), kept);
    EXPECT_EQ(next.centralWidget()->size(),
              QSize(look::zoomed(486, kept), look::zoomed(499, kept)));
    w.menActualSize_Click();
    EXPECT_FALSE(w.findChild<QAction*>(QStringLiteral("menZoomOut"))->isEnabled());
}

// The layout's fonts are its own: the desktop's size does not reach them.
TEST_P(DesktopLookTest, TheLayoutKeepsItsFontsWhateverTheDesktopUses) {
    fmHalvory& w = *window_;
    for (const char* name : {"lblDefenderHand", "lblAttackerHand"}) {
        EXPECT_EQ(find<QLabel>(&w, name)->font().pointSizeF(), 8) << name;
    }
    EXPECT_EQ(find<QGroupBox>(&w, "fraMorvane")->font().pointSizeF(), 8);
    EXPECT_EQ(find<QRadioButton>(&w, "optMD")->font().pointSizeF(), 9.75);
    EXPECT_EQ(find<QLabel>(&w, "lblCard")->font().pointSizeF(), 12);
    fmCasualty& casualty = w.casualtyWindow();
    EXPECT_EQ(find<QPushButton>(&casualty, "cmdPursue")->font().pointSizeF(), 8);
}

// The leader's options as on paper, under any palette: light inside, a dark dot when chosen.
TEST_P(DesktopLookTest, TheLeadersOptionsAreLightInsideWithADarkDotWhenChosen) {
    const auto centre = [](QRadioButton* option) {
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect indicator =
            option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
        const QImage image = option->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor((QPointF(indicator.center()) * ratio).toPoint());
    };
    const auto light = [](const QColor& c) { return luminance(c) > 0.7; };
    auto* chosen = find<QRadioButton>(window_.get(), "optMN");
    ASSERT_TRUE(chosen->isChecked());
    EXPECT_FALSE(light(centre(chosen))) << centre(chosen).name().toStdString();
    for (const char* name : {"optMA", "optMD"}) {
        auto* option = find<QRadioButton>(window_.get(), name);
        EXPECT_TRUE(light(centre(option))) << name << ": " << centre(option).name().toStdString();
    }
}

// The side panel on each desktop: inside the main window, right of its unchanged area; every
// odds column inside the table's visible part; nothing of the panel over anything else; the
// log's lines wrapped inside the panel after a battle.
TEST_P(DesktopLookTest, ThePanelFitsWhatItShowsWithNothingCutOffOrOverlapping) {
    // Two Frontal Assaults against three cards, and the odds of the first card worked out.
    prompts_.reply({"2", "1", "3", "2"});
    random_->addPlainShuffle();
    window_->menDraw_Click();
    window_->menOdds_Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->oddsTab()->precise(); }, 20000));
    QApplication::processEvents();
    const QWidget* area = window_->centralWidget();
    EXPECT_EQ(area->geometry().size(), QSize(486, 499));
    const SidePanel* panel = window_->sidePanel();
    ASSERT_NE(panel, nullptr);
    // Docked on the right where the window then fits its screen (a screen seen through a scale
    // below 1 may have no room), else floating beside it.
    const QSize room = window_->screen()->availableGeometry().size();
    if (area->width() + panel->sizeHint().width() < room.width()) {
        EXPECT_FALSE(panel->isFloating());
    }
    if (!panel->isFloating()) {
        EXPECT_TRUE(window_->rect().contains(panel->geometry())) << panel->geometry().x();
        EXPECT_GE(panel->geometry().left(), area->geometry().right());
    }

    const QWidget* odds = window_->oddsTab();
    const QList<QWidget*> parts = {
        find<QWidget>(window_.get(), "lblAssumes"), find<QWidget>(window_.get(), "tblOdds"),
        find<QWidget>(window_.get(), "barProgress"), find<QWidget>(window_.get(), "lblStatus")};
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i]->isHidden()) {
            continue;
        }
        EXPECT_TRUE(odds->rect().contains(parts[i]->geometry())) << i;
        for (int j = i + 1; j < parts.size(); ++j) {
            EXPECT_TRUE(parts[j]->isHidden() ||
                        !parts[i]->geometry().intersects(parts[j]->geometry()))
                << i << ", " << j;
        }
    }
    const auto* table = static_cast<QTreeView*>(parts[1]);
    EXPECT_EQ(table->model()->rowCount(), 1);
    for (int c = 0; c < table->header()->count(); ++c) {
        EXPECT_LE(table->header()->sectionViewportPosition(c) + table->header()->sectionSize(c),
                  table->viewport()->width())
            << "column " << c;
    }

    playScriptedBattle(prompts_, *random_, *window_);
    window_->menLog_Click();
    QApplication::processEvents();
    auto* log = find<QAbstractItemView>(window_.get(), "lstLog");
    EXPECT_FALSE(log->horizontalScrollBar()->isVisible());
    const QFontMetrics metrics(log->font());
    for (int r = 0; r < log->model()->rowCount(); ++r) {
        EXPECT_LE(metrics.horizontalAdvance(log->model()->index(r, 0).data().toString()),
                  log->viewport()->width())
            << r;
    }
}

// A replay on each desktop: the bar under the board leaves the window as wide as it was, its
// buttons inside it, and every step's words whole on the lines kept for them, which keep the
// window's height from step to step.
TEST_P(DesktopLookTest, TheReplayBarKeepsTheWindowsWidthAndEveryStepsWordsWhole) {
    playScriptedBattle(prompts_, *random_, *window_);
    QApplication::processEvents();
    const int width = window_->width();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("battle.halvory"));
    ASSERT_EQ(window_->document().saveTo(path), std::nullopt);
    ASSERT_EQ(window_->document().open(path), std::nullopt);
    auto* bar = find<ReplayBar>(window_.get(), "barReplay");
    auto* step = find<QLabel>(window_.get(), "lblStep");
    int height = -1;
    for (int shown = 0; shown < 3; ++shown) {
        QApplication::processEvents();
        ASSERT_TRUE(bar->isVisible());
        EXPECT_EQ(window_->width(), width) << step->text().toStdString();
        if (height >= 0) {
            EXPECT_EQ(window_->height(), height) << step->text().toStdString();
        }
        height = window_->height();
        EXPECT_TRUE(window_->rect().contains(bar->geometry()));
        for (auto* button : bar->findChildren<QToolButton*>()) {
            if (button->defaultAction() == nullptr) {
                continue;  // the tool bar's own, for what does not fit, which stays hidden
            }
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
            const QRect inBar(button->mapTo(bar, QPoint(0, 0)), button->size());
            EXPECT_TRUE(bar->rect().contains(inBar)) << button->objectName().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width())
                << button->objectName().toStdString();
            // The pictures beside their words up to 11 points; the key in the tooltip always.
            if (GetParam().points <= 11) {
                EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon)
                    << button->objectName().toStdString();
            }
            EXPECT_TRUE(button->toolTip().endsWith(QLatin1Char(')')))
                << button->objectName().toStdString() << ": " << button->toolTip().toStdString();
        }
        expectFits(step, step->text());
        QTest::keyClick(window_.get(), Qt::Key_Right);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopLookTest,
                         ::testing::Values(Desktop{"Light9", false, 9},
                                           Desktop{"Light11", false, 11},
                                           Desktop{"Light14", false, 14}, Desktop{"Dark9", true, 9},
                                           Desktop{"Dark11", true, 11},
                                           Desktop{"Dark14", true, 14}),
                         desktopName);

TEST(Icons, BothWindowIconsComeAtEveryTaskBarSize) {
    for (const QIcon& icon : {look::programIcon(), look::casualtyIcon()}) {
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    }
}

TEST(Picture, ComesWithThePixelsOfTheScreensDensity) {
    const QPixmap plain = look::battlePicture(1.0);
    EXPECT_EQ(plain.size(), QSize(296, 213));
    EXPECT_EQ(plain.deviceIndependentSize().toSize(), QSize(296, 213));
    const QPixmap dense = look::battlePicture(2.0);
    EXPECT_EQ(dense.size(), QSize(592, 426));
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
    EXPECT_EQ(dense.deviceIndependentSize().toSize(), QSize(296, 213));
}

// Run once as it is and once by CTest with QT_SCALE_FACTOR=2: the picture on screen has twice
// its layout size in pixels there.
TEST(Picture, TheMainWindowShowsItAtTheScreensDensity) {
    runtime::ScriptedPrompts prompts;
    fmHalvory window(prompts, std::make_unique<runtime::ScriptedRandom>(), [] {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.devicePixelRatioF();
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
        EXPECT_EQ(ratio, 2.0);
    }
    auto* picture = window.findChild<QLabel*>(QStringLiteral("picHead"));
    EXPECT_EQ(picture->size(), QSize(296, 213));
    EXPECT_EQ(picture->pixmap().size(), QSize(296, 213) * (ratio > 1 ? 2 : 1));
}

// Run by CTest at the scale factors 0.75, 1.5 and 2 as well: every control of the main window
// shows, inside the window, at its place from the layout; below 1 the window keeps its design
// size rather than lose controls.
TEST(Scale, EveryControlShowsAtItsPlaceInsideTheWindow) {
    runtime::ScriptedPrompts prompts;
    fmHalvory window(prompts, std::make_unique<runtime::ScriptedRandom>(), [] {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GE(window.devicePixelRatioF(), 1.0);
    const QWidget* area = window.centralWidget();
    EXPECT_EQ(area->size(), QSize(486, 499));
    const struct {
        const char* name;
        QRect place;
    } controls[] = {
        {"fraMorvane", {320, 360, 161, 129}}, {"cmbDefender", {200, 240, 121, 27}},
        {"cmbAttacker", {16, 240, 121, 27}},  {"picHead", {24, 272, 296, 213}},
        {"Label3", {8, 8, 273, 41}},          {"Label2", {200, 208, 105, 33}},
        {"Label1", {16, 208, 105, 33}},       {"lblCard", {16, 128, 241, 65}},
        {"lblDraw", {16, 64, 305, 57}},
    };
    for (const auto& c : controls) {
        auto* control = area->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_TRUE(control->isVisible()) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
        EXPECT_TRUE(area->rect().contains(control->geometry())) << c.name;
    }
}

}  // namespace
}  // namespace windows::testing

namespace windows::testing {
namespace {

// The attacker list's "Choose a card" reads as text must, in every palette: a desktop that draws
// its placeholder as its text half seen through gets one stepped toward the text.
TEST(PlaceholderText, ReadsAtTheContrastTextNeedsInEveryPalette) {
    const struct {
        const char* name;
        QColor base, text, placeholder;
    } palettes[] = {
        {"dark, the text half seen through", QColor(42, 42, 42), QColor(224, 224, 224),
         QColor(224, 224, 224, 128)},
        {"light, the text half seen through", QColor(255, 255, 255), QColor(0, 0, 0),
         QColor(0, 0, 0, 128)},
        {"dark, a grey of its own", QColor(30, 30, 30), QColor(230, 230, 230),
         QColor(160, 160, 160)},
        {"light, a pale grey", QColor(250, 250, 250), QColor(20, 20, 20), QColor(190, 190, 190)},
    };
    for (const auto& p : palettes) {
        QPalette palette;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Base, p.base);
            palette.setColor(group, QPalette::Text, p.text);
            palette.setColor(group, QPalette::PlaceholderText, p.placeholder);
        }
        const QColor before = look::over(p.placeholder, p.base);
        look::keepPlaceholderReadable(palette);
        const QColor after = look::over(palette.color(QPalette::PlaceholderText), p.base);
        EXPECT_GE(look::contrast(after, p.base), look::kReadableContrast) << p.name;
        // Readable already: left as the desktop has it.
        if (look::contrast(before, p.base) >= look::kReadableContrast) {
            EXPECT_EQ(after.rgb(), before.rgb()) << p.name;
        } else {
            // Still fainter than the text itself.
            EXPECT_LT(look::contrast(after, p.base), look::contrast(p.text, p.base)) << p.name;
        }
    }
}

}  // namespace
}  // namespace windows::testing

namespace windows::testing {
namespace {

// A first start takes its zoom from the desktop's font, so that the board at 14 points is about
// as large beside its text as at 9; the window stays within its screen at every zoom the menu
// asks for, with the panel docked where it fits and floating beside where it does not; and the
// user's own zoom is kept.
TEST_P(DesktopLookTest, TheFirstZoomFollowsTheFontAndTheWindowStaysOnItsScreen) {
    window_.reset();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("halvory"),
              QStringLiteral("halvory"))
        .remove(QStringLiteral("view/zoom"));
    runtime::ScriptedPrompts prompts;
    fmHalvory w(prompts, std::make_unique<runtime::ScriptedRandom>(), [] {});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const double first = GetParam().points >= 14 ? 1.5 : GetParam().points >= 11 ? 1.25 : 1.0;
    const QRect room = w.screen()->availableGeometry();
    const auto onScreen = [&room](const QWidget* window) {
        const QSize outer = window->frameGeometry().size();
        return outer.width() <= room.width() && outer.height() <= room.height();
    };
    // As large as the font asks, unless the screen has no room for it.
    EXPECT_LE(w.zoom(), first);
    EXPECT_TRUE(onScreen(&w));
    if (look::zoomed(520, first) < room.height()) {
        EXPECT_EQ(w.zoom(), first);
    }
    EXPECT_FALSE(recent_battles::keptZoom());
    for (int step = 0; step < 5; ++step) {
        w.menZoomIn_Click();
        QApplication::processEvents();
        EXPECT_TRUE(onScreen(&w)) << w.zoom();
    }
    EXPECT_EQ(recent_battles::keptZoom(), w.zoom());
    w.menOdds_Click();
    QApplication::processEvents();
    auto* panel = w.findChild<QDockWidget*>(QStringLiteral("dockPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(onScreen(&w)) << w.frameGeometry().width() << "x" << w.frameGeometry().height()
                              << (panel->isFloating() ? " floating" : " docked") << " at "
                              << w.zoom();
    if (panel->isFloating()) {
        EXPECT_TRUE(onScreen(panel));
    }
}

}  // namespace
}  // namespace windows::testing

namespace windows::testing {
namespace {

// The replay's buttons keep their words wherever the bar has the room: with the panel docked
// beside the board the bar spans both, and is measured so.
TEST_P(DesktopLookTest, TheReplaysButtonsKeepTheirWordsWhereTheBarHasTheRoom) {
    ASSERT_NO_FATAL_FAILURE(replayABattle());
    window_->menLog_Click();
    QApplication::processEvents();
    auto* bar = find<ReplayBar>(window_.get(), "barReplay");
    const SidePanel* panel = window_->sidePanel();
    ASSERT_NE(panel, nullptr);
    if (panel->isFloating()) {
        return;  // no room to dock it on this screen: the bar has the board's width alone
    }
    for (auto* button : bar->findChildren<QToolButton*>()) {
        if (button->defaultAction() == nullptr) {
            continue;
        }
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon)
            << button->objectName().toStdString();
        const QRect inBar(button->mapTo(bar, QPoint(0, 0)), button->size());
        EXPECT_TRUE(bar->rect().contains(inBar)) << button->objectName().toStdString();
    }
}

// The buttons keep their size from step to step; a larger font, set while the battle is
// replayed, makes them as large again as their words need.
TEST_P(DesktopLookTest, TheReplaysButtonsGrowWithAFontChangedWhileReplaying) {
    ASSERT_NO_FATAL_FAILURE(replayABattle());
    QApplication::processEvents();
    auto* bar = find<ReplayBar>(window_.get(), "barReplay");
    auto* forward = find<QToolButton>(bar, "cmdForward");
    const QSize before = forward->size();
    QTest::keyClick(window_.get(), Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(forward->size(), before);
    QFont larger = bar->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    bar->setFont(larger);
    QApplication::processEvents();
    EXPECT_GT(forward->height(), before.height());
    for (auto* button : bar->findChildren<QToolButton*>()) {
        if (button->defaultAction() == nullptr) {
            continue;
        }
        EXPECT_EQ(button->size(), button->sizeHint()) << button->objectName().toStdString();
    }
}

}  // namespace
}  // namespace windows::testing
