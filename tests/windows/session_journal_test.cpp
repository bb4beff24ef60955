// SPDX-License-Identifier: GPL-3.0-or-later
// Where the journal lives, that two programs never share one, what a program that ended without
// closing leaves to the next, the question that offers it back, and a journal that cannot be
// written said once.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "battle/session.h"
#include "journal_fixture.h"
#include "tests/doubles/scripted_prompts.h"
#include "tests/doubles/scripted_random.h"
#include "windows/main/fm_halvory.h"
#include "windows/main/journal_keeper.h"
#include "windows/main/left_over_dialog.h"
#include "windows/main/session_journal.h"

namespace {

// Sets an environment variable for one scope, or unsets it.
class Setting {
  public:
    Setting(const char* name, const char* value) : name_(name), kept_(qgetenv(name)) {
        had_ = qEnvironmentVariableIsSet(name);
        if (value != nullptr) {
            qputenv(name, value);
        } else {
            qunsetenv(name);
        }
    }
    ~Setting() {
        if (had_) {
            qputenv(name_, kept_);
        } else {
            qunsetenv(name_);
        }
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

  private:
    const char* name_;
    QByteArray kept_;
    bool had_ = false;
};

TEST(SessionJournal, LivesUnderTheStateHomeWhenItIsAbsoluteElseUnderTheHomeElseNowhere) {
    const struct {
        const char* state;
        const char* home;
        std::optional<QString> folder;
    } cases[] = {
        {"/var/tmp/state", "/home/ann", QStringLiteral("/var/tmp/state/halvory")},
        {"relative/state", "/home/ann", QStringLiteral("/home/ann/.local/state/halvory")},
        {"", "/home/ann", QStringLiteral("/home/ann/.local/state/halvory")},
        {"/var/tmp/state", nullptr, QStringLiteral("/var/tmp/state/halvory")},
        {nullptr, nullptr, std::nullopt},  // never /.local/state at the root
        {"relative", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const Setting state("XDG_STATE_HOME", c.state);
        const Setting home("HOME", c.home);
        EXPECT_EQ(SessionJournal::folder(), c.folder) << (c.state ? c.state : "(unset)");
    }
}

std::string contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "(none)";
    }
    return file.readAll().toStdString();
}

void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QStringList leftOverPaths(const SessionJournal& journal) {
    QStringList paths;
    for (const auto& left : journal.leftOvers()) {
        paths << QFileInfo(left.path).fileName();
    }
    return paths;
}

TEST(SessionJournal, TwoAtOnceNeverShareAndEveryLeftOverIsOfferedWhateverItsSlot) {
    QTemporaryDir folder;
    const QString halvory = folder.filePath(QStringLiteral("halvory"));
    {
        SessionJournal first(halvory);
        SessionJournal second(halvory);
        SessionJournal third(halvory);
        first.open();
        second.open();
        third.open();
        EXPECT_EQ(QFileInfo(first.path()).fileName(), QStringLiteral("journal-1.txt"));
        EXPECT_EQ(QFileInfo(second.path()).fileName(), QStringLiteral("journal-2.txt"));
        for (SessionJournal* journal : {&first, &second, &third}) {
            EXPECT_EQ(journal->start("header\n"), std::nullopt);
            EXPECT_TRUE(journal->leftOvers().empty());
        }
        EXPECT_EQ(second.append("clear\n"), std::nullopt);
        EXPECT_EQ(third.append("view\n"), std::nullopt);
        // The first ends normally; the second and the third are killed.
        first.finish();
    }
    {
        SessionJournal next(halvory);
        next.open();
        // Slot 1 is free, and taken; slots 2 and 3 are offered.
        EXPECT_EQ(QFileInfo(next.path()).fileName(), QStringLiteral("journal-1.txt"));
        EXPECT_EQ(leftOverPaths(next),
                  (QStringList{QStringLiteral("journal-2.txt"), QStringLiteral("journal-3.txt")}));
        EXPECT_EQ(next.leftOvers()[0].text, "header\nclear\n");
        // Kept until discarded: the one not discarded is offered again at the next start.
        next.discard(0);
        EXPECT_FALSE(QFile::exists(QDir(halvory).filePath(QStringLiteral("journal-2.txt"))));
        EXPECT_EQ(next.start("header\n"), std::nullopt);
        next.finish();
    }
    SessionJournal after(halvory);
    after.open();
    EXPECT_EQ(leftOverPaths(after), QStringList{QStringLiteral("journal-3.txt")});
}

// A link, a FIFO, a folder or a journal over the cap at a journal's place is left alone, said
// in a sentence, and never opened for writing; the program takes another slot.
TEST(SessionJournal, TouchesOnlyItsOwnRegularFilesAndNothingOverTheCap) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    write(dir.filePath(QStringLiteral("precious.txt")), "2,600 bytes of something else");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("precious.txt")),
                            dir.filePath(QStringLiteral("journal-1.txt"))));
    ASSERT_EQ(
        mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("journal-2.txt"))).constData(), 0600),
        0);
    ASSERT_TRUE(dir.mkdir(QStringLiteral("journal-3.txt")));
    {
        QFile huge(dir.filePath(QStringLiteral("journal-4.txt")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(static_cast<qint64>(SessionJournal::kLargest) + 1));  // sparse
    }
    SessionJournal journal(folder.path());
    journal.open();  // never blocks on the FIFO
    EXPECT_EQ(QFileInfo(journal.path()).fileName(), QStringLiteral("journal-5.txt"));
    EXPECT_TRUE(journal.leftOvers().empty());
    const QString at = folder.path() + QStringLiteral("/journal-");
    EXPECT_EQ(journal.notes(),
              (QStringList{
                  at + QStringLiteral("1.txt is a symbolic link, not a journal: it is left alone."),
                  at + QStringLiteral("2.txt is a FIFO, not a journal: it is left alone."),
                  at + QStringLiteral("3.txt is a folder, not a journal: it is left alone."),
                  at + QStringLiteral("4.txt is larger than 32 MB: it is read no further, and left "
                                      "as it is.")}));
    EXPECT_EQ(journal.start("header\n"), std::nullopt);
    journal.finish();
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("precious.txt"))),
              "2,600 bytes of something else");
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("journal-4.txt"))).size(),
              static_cast<qint64>(SessionJournal::kLargest) + 1);
}

// Where no lock can be taken (a read-only folder; here a folder where the lock file would go),
// a left-over is still read and offered.
TEST(SessionJournal, ALeftOverWhoseLockCannotBeTakenIsStillOffered) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    write(dir.filePath(QStringLiteral("journal-1.txt")), "header\nclear\n");
    ASSERT_TRUE(dir.mkdir(QStringLiteral("journal-1.lock")));
    SessionJournal journal(folder.path());
    journal.open();
    EXPECT_EQ(leftOverPaths(journal), QStringList{QStringLiteral("journal-1.txt")});
    EXPECT_EQ(journal.leftOvers()[0].text, "header\nclear\n");
    EXPECT_EQ(QFileInfo(journal.path()).fileName(), QStringLiteral("journal-2.txt"));
}

// A disk that fills is said once, and play goes on; once there is room, the journal is written
// again, nothing lost, and that is said once too. The file size limit stands in for the full
// disk: the kernel refuses the write as a full one.
TEST(SessionJournal, ADiskThatFillsIsSaidOnceAndWhenItEmptiesNothingIsLost) {
    QTemporaryDir folder;
    SessionJournal journal(folder.path());
    journal.open();
    ASSERT_EQ(journal.start("header\n"), std::nullopt);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = 7;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const auto first = journal.append("clear\n");
    const auto second = journal.append("view\n");
    const bool writing = journal.writing();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, ignored);
    EXPECT_EQ(first, QStringLiteral("The journal cannot be written (cannot write the journal: "
                                    "File too large): play is no longer kept for a restart, and "
                                    "Save Battle still works."));
    EXPECT_EQ(second, std::nullopt);
    EXPECT_FALSE(writing);
    EXPECT_EQ(journal.append("hide\n"),
              QStringLiteral("The journal is written again: play is kept for a restart."));
    EXPECT_TRUE(journal.writing());
    EXPECT_EQ(contents(journal.path()), "header\nclear\nview\nhide\n");
}

TEST(SessionJournal, WithNoHomeNoJournalIsKeptAndThatIsSaidOnce) {
    SessionJournal journal(std::nullopt);
    journal.open();
    EXPECT_TRUE(journal.path().isEmpty());
    EXPECT_EQ(journal.start("header\n"),
              QStringLiteral("No journal is kept: there is no home folder for it (HOME is not "
                             "set). Save Battle still works."));
    EXPECT_EQ(journal.start("header\n"), std::nullopt);
    EXPECT_EQ(journal.append("clear\n"), std::nullopt);
    EXPECT_FALSE(journal.writing());
}

}  // namespace

namespace {

// The journal of a session of one battle, dealt and not yet played.
std::string aDealtJournal() {
    return windows::testing::aSessionJournal(false);
}

std::vector<QString> buttonTexts(const QMessageBox& box) {
    std::vector<QString> texts;
    for (QAbstractButton* button : box.buttons()) {
        texts.push_back(button->text());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace

// The question says what the left-over holds, and offers only what can be done with it.
TEST(LeftOverDialog, OffersTheSessionWithItsBattlesOrOnlyItsSaveWhenItCannotBeRead) {
    const std::string journal = aDealtJournal();
    const QDateTime at(QDate::currentDate(), QTime(22, 14));
    const QString discard = QStringLiteral("&Discard the session");
    const QString keep = QStringLiteral("&Keep it for the next start");
    const QString resume = QStringLiteral("&Resume the session");
    const struct {
        std::string text;
        bool canResume;
        std::vector<QString> buttons;
        QString defaultButton;
        QString informative;
    } cases[] = {
        {journal,
         true,
         {discard, keep, resume, QStringLiteral("&Save it as...")},
         resume,
         QStringLiteral("The journal of the session of 22:14 holds 1 battle, the last dealt "
                        "and no card played yet.")},
        {journal + "play; card=Fro",
         true,
         {discard, keep, resume, QStringLiteral("&Save it as...")},
         resume,
         QStringLiteral("The journal of the session of 22:14 holds 1 battle, the last dealt "
                        "and no card played yet. Its last action was cut short as Halvory ended, "
                        "and is left out.")},
        // Another session already resumed: this one is only saved, discarded or kept.
        {journal,
         false,
         {discard, keep, QStringLiteral("&Save it as...")},
         QStringLiteral("&Save it as..."),
         QStringLiteral("The journal of the session of 22:14 holds 1 battle, the last dealt "
                        "and no card played yet.")},
        {"halvory-journal; version=1.0; program=old; crc=00000000\nclear; crc=00000000\n",
         true,
         {discard, keep, QStringLiteral("&Save it as...")},
         QStringLiteral("&Save it as..."),
         QStringLiteral("The journal of the session of 22:14 cannot be read: line 1: the checksum "
                        "does not match: the line was changed or damaged. It can be saved as it "
                        "is, or discarded.")},
    };
    for (const auto& c : cases) {
        const LeftOverDialog question(nullptr, battle::readJournal(c.text), at, c.canResume);
        EXPECT_EQ(question.text(), QStringLiteral("Halvory ended without closing."));
        EXPECT_EQ(buttonTexts(question), c.buttons);
        ASSERT_NE(question.defaultButton(), nullptr);
        EXPECT_EQ(question.defaultButton()->text(), c.defaultButton);
        // Escape and the close button keep it.
        ASSERT_NE(question.escapeButton(), nullptr);
        EXPECT_EQ(question.escapeButton()->text(), keep);
        EXPECT_EQ(question.informativeText(), c.informative);
    }
    EXPECT_EQ(LeftOverDialog::sessionName(QDateTime(QDate(2026, 12, 24), QTime(22, 14))),
              QStringLiteral("the session of 24 Dec, 22:14"));
}

namespace {

// Answers the modal windows that open, one after another, each by its step; a step sees the
// window and acts on it. Checked each time the event loop turns, never on a clock.
class ModalScript : public QObject {
  public:
    explicit ModalScript(std::vector<std::function<void(QWidget*)>> steps)
        : steps_(std::move(steps)) {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == last_ || next_ >= steps_.size()) {
                return;
            }
            last_ = modal;
            steps_[next_++](modal);
        });
        timer_.start();
    }
    std::size_t answered() const { return next_; }

  private:
    std::vector<std::function<void(QWidget*)>> steps_;
    std::size_t next_ = 0;
    QPointer<QWidget> last_;
    QTimer timer_;
};

void press(QWidget* modal, const QString& caption) {
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// The Resume button, which names the session by the time its journal was last written.
void pressResume(QWidget* modal) {
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
        if (button->text() == QStringLiteral("&Resume the session")) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no Resume button";
}

// A session of one battle left in slot 1 of `folder` by a program that was killed.
std::string leaveASession(const QString& folder) {
    std::string journal = aDealtJournal();
    write(QDir(folder).filePath(QStringLiteral("journal-1.txt")),
          QByteArray::fromStdString(journal));
    return journal;
}

// The question's ways out: only Discard lets the session go, and Resume takes it on.
TEST(JournalKeeper, NothingIsLetGoWithoutAnExplicitDiscard) {
    const auto escape = [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); };
    const auto close = [](QWidget* modal) { modal->close(); };  // the title bar, or a quit
    const auto cancel = [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); };
    const auto saveAs = [](QWidget* modal) { press(modal, QStringLiteral("&Save it as...")); };
    const auto discard = [](QWidget* modal) {
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            if (button->text() == QStringLiteral("&Discard the session")) {
                button->click();
            }
        }
    };
    const auto unwritable = [](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        dialog->selectFile(QStringLiteral("/proc/halvory-cannot-be-here.txt"));
        QMetaObject::invokeMethod(dialog, "accept");
    };
    const auto ok = [](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->accept(); };
    using Steps = std::vector<std::function<void(QWidget*)>>;
    const struct {
        const char* what;
        Steps steps;
        bool kept;
        bool resumed;
    } cases[] = {
        {"Escape", {escape}, true, false},
        {"the close button", {close}, true, false},
        {"Save it as..., then Cancel", {saveAs, cancel, escape}, true, false},
        {"a save that fails", {saveAs, unwritable, ok, escape}, true, false},
        {"Discard", {discard}, false, false},
        {"Resume", {[](QWidget* modal) { pressResume(modal); }}, false, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const std::string left = leaveASession(folder.path());
        runtime::ScriptedPrompts prompts;
        fmHalvory window(prompts, std::make_unique<runtime::ScriptedRandom>(), [] {});
        SessionJournal journal(folder.path());
        const ModalScript script(c.steps);
        journal_keeper::keep(&window, window.session(), journal, [](const QString&) {});
        EXPECT_EQ(script.answered(), c.steps.size()) << c.what;
        const QString leftOver = QDir(folder.path()).filePath(QStringLiteral("journal-1.txt"));
        if (!c.resumed) {
            EXPECT_EQ(contents(leftOver), c.kept ? left : "(none)") << c.what;
        }
        EXPECT_EQ(window.session().hasBattle(), c.resumed) << c.what;
        // A session resumed goes on in its own journal; any other goes in a journal of its own.
        EXPECT_EQ(QFileInfo(journal.path()).fileName(),
                  c.resumed ? QStringLiteral("journal-1.txt") : QStringLiteral("journal-2.txt"))
            << c.what;
        EXPECT_EQ(contents(journal.path()).size() > battle::journalHeader(HALVORY_VERSION).size(),
                  c.resumed)
            << c.what;
    }
}

// A journal whose moves do not all apply is kept beside, whole, under a name that says so; the
// session goes on from the moves before, in a journal of its own.
TEST(JournalKeeper, ASessionThatCannotBeResumedIsKeptBesideAndGoesOnFromWhereItCould) {
    QTemporaryDir folder;
    std::string left = leaveASession(folder.path());
    left += battle::journalLines(
        battle::JournalEntry::of(battle::Move::of(battle::Move::Kind::kClose)));
    const QString leftOver = QDir(folder.path()).filePath(QStringLiteral("journal-1.txt"));
    write(leftOver, QByteArray::fromStdString(left));
    runtime::ScriptedPrompts prompts;
    fmHalvory window(prompts, std::make_unique<runtime::ScriptedRandom>(), [] {});
    SessionJournal journal(folder.path());
    QString warned;
    const ModalScript script({[](QWidget* modal) { pressResume(modal); },
                              [&warned](QWidget* modal) {
                                  warned = qobject_cast<QMessageBox*>(modal)->text();
                                  qobject_cast<QMessageBox*>(modal)->accept();
                              }});
    journal_keeper::keep(&window, window.session(), journal, [](const QString&) {});
    ASSERT_EQ(script.answered(), 2u);
    const QStringList aside =
        QDir(folder.path()).entryList({QStringLiteral("journal-1-not-resumed-*.txt")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(contents(QDir(folder.path()).filePath(aside.first())), left);
    EXPECT_FALSE(QFile::exists(leftOver));
    EXPECT_EQ(warned.toStdString(),
              QStringLiteral("The session could not be resumed at line 6: the "
                             "Casualties window is closed, but none is open. It goes on "
                             "from the move before; the journal is kept as it was in %1.")
                  .arg(QDir(folder.path()).filePath(aside.first()))
                  .toStdString());
    // The deal was resumed, and goes on in this program's journal.
    EXPECT_TRUE(window.session().hasBattle());
    EXPECT_EQ(QFileInfo(journal.path()).fileName(), QStringLiteral("journal-2.txt"));
    const std::string moves = left.substr(left.find('\n') + 1);
    EXPECT_EQ(contents(journal.path()),
              battle::journalHeader(HALVORY_VERSION) + moves.substr(0, moves.rfind("close; ")));
}

}  // namespace

namespace {

// At 9, 11 and 14 points every button of the left-over question shows its whole caption, and
// the question stays within a 1280-pixel-wide screen.
TEST(LeftOverDialog, EveryButtonShowsItsWholeCaptionAtEveryFontSize) {
    const QFont before = QApplication::font();
    const std::string journal = aDealtJournal();
    for (const int points : {9, 11, 14}) {
        QFont font = before;
        font.setPointSize(points);
        QApplication::setFont(font);
        // Of another day: the longest name a session has.
        LeftOverDialog question(nullptr, battle::readJournal(journal),
                                QDateTime(QDate(2026, 12, 24), QTime(22, 14)));
        question.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
        EXPECT_LE(question.frameGeometry().width(), 1280) << points;
        EXPECT_LE(question.frameGeometry().width(), question.screen()->availableGeometry().width())
            << points;
        for (QAbstractButton* button : question.buttons()) {
            QString caption = button->text();
            caption.remove(QLatin1Char('&'));
            EXPECT_GE(button->width(), button->sizeHint().width())
                << points << " pt: " << caption.toStdString();
            EXPECT_GE(button->width(), QFontMetrics(button->font()).horizontalAdvance(caption))
                << points << " pt: " << caption.toStdString();
        }
        question.hide();
    }
    QApplication::setFont(before);
}

}  // namespace
