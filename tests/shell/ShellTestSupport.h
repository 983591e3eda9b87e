#pragma once

// What the shell's tests share: dialogs answered in advance, small project folders on disk, and
// helpers that drop items on a widget the way a drag does.

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>
#include <vector>

#include "Dialogs.h"

// The main window's eight controls, in the window's own order.
inline const QStringList kControlNames = {"lblFolderPath", "txtFolderPath", "btnBrowse",
                                          "btnAnalyze",    "pbProgress",    "lstResults",
                                          "lblStatus",     "btnExport"};

// The named child of parent; a missing one ends the test program, naming it.
template <typename T>
T* FindControl(const QObject& parent, const QString& name) {
    T* control = parent.findChild<T*>(name);
    if (control == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return control;
}

// Points this program's settings at a temporary folder for the object's life, so tests neither
// see nor change the user's.
class TemporarySettings {
public:
    TemporarySettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    }

private:
    QTemporaryDir dir_;
};

class FakeDialogs final : public sweepwell::shell::Dialogs {
public:
    struct Request {
        QString Title;
        QString Detail;  // the chooser's prompt, or the save dialog's suggested name
        QStringList Filters;
        QString StartFolder;
    };

    // Each answers one dialog, in order; nothing (or no answer left) is a cancelled dialog.
    void setNextFolder(const std::optional<QString>& answer) {
        folderAnswers_.push_back(answer.value_or(QString()));
    }
    void setNextSaveFile(const std::optional<QString>& answer) {
        saveAnswers_.push_back(answer.value_or(QString()));
    }

    void ShowMessage(QWidget*, const QString& text) override {
        Messages.append(text);
        if (Clock != nullptr) {
            MessageTimes.push_back(Clock->elapsed());
        }
    }

    std::optional<QString> ChooseFolder(QWidget*, const QString& title, const QString& prompt,
                                        const QString& startFolder) override {
        FolderRequests.push_back({title, prompt, {}, startFolder});
        return Next(folderAnswers_);
    }

    std::optional<QString> ChooseSaveFile(QWidget*, const QString& title,
                                          const QString& suggestedName, const QStringList& filters,
                                          const QString& startFolder) override {
        SaveRequests.push_back({title, suggestedName, filters, startFolder});
        return Next(saveAnswers_);
    }

    QStringList Messages;
    // When set, when each message came, by this clock.
    const QElapsedTimer* Clock = nullptr;
    std::vector<qint64> MessageTimes;
    std::vector<Request> FolderRequests;
    std::vector<Request> SaveRequests;

private:
    // A null text stands for a cancelled dialog.
    static std::optional<QString> Next(QStringList& answers) {
        if (answers.isEmpty() || answers.constFirst().isNull()) {
            if (!answers.isEmpty()) {
                answers.removeFirst();
            }
            return std::nullopt;
        }
        return answers.takeFirst();
    }

    QStringList folderAnswers_;
    QStringList saveAnswers_;
};

// Writes text as UTF-8 into dir/relativePath, making folders on the way.
inline void WriteFile(const QString& dir, const QString& relativePath, const QByteArray& text) {
    const QString path = QDir(dir).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        qFatal("cannot write fixture file %s", qPrintable(path));
    }
}

inline QByteArray CrLf(const QByteArray& text) {
    QByteArray result = text;
    return result.replace("\n", "\r\n");
}

// A two-file project: a module declaring an unused private method, a used public function, an
// unused property and a used property; a window whose code uses the function and the property.
inline void WriteSmallProject(const QString& dir) {
    WriteFile(dir, QStringLiteral("Helpers.xojo_code"), CrLf(R"(#tag Module
Protected Module Helpers
	#tag Method, Flags = &h21
		Private Sub FormatTotal(value As Integer)
		  Var s As String = Str(value)
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h0
		Function Twice(x As Integer) As Integer
		  Return x * 2
		End Function
	#tag EndMethod

	#tag Property, Flags = &h0
		Counter As Integer
	#tag EndProperty

	#tag Property, Flags = &h0
		Limit As Integer
	#tag EndProperty
End Module
#tag EndModule
)"));
    WriteFile(dir, QStringLiteral("MainWindow.xojo_window"), CrLf(R"(#tag Window
Begin Window MainWindow
   Height          =   400
   Title           =   "Main"
   Width           =   600
End
#tag EndWindow

#tag WindowCode
	#tag Event
		Sub Opening()
		  Var y As Integer = Twice(3)
		  Var x As Integer = Limit + 1
		End Sub
	#tag EndEvent
#tag EndWindowCode
)"));
}

// A project on which the two analyses disagree: a private method called without parentheses,
// which only the classic analysis lists, and a private property nothing uses, which only the
// precise one lists.
inline void WriteDisputedProject(const QString& dir) {
    WriteFile(dir, QStringLiteral("Modules/Helpers.xojo_code"), CrLf(R"(#tag Module
Protected Module Helpers
	#tag Method, Flags = &h21
		Private Sub Refresh()
		  Var n As Integer = 1
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h0
		Sub Update()
		  Refresh
		End Sub
	#tag EndMethod

	#tag Property, Flags = &h21
		Private mCount As Integer
	#tag EndProperty
End Module
#tag EndModule
)"));
    WriteFile(dir, QStringLiteral("MainWindow.xojo_window"), CrLf(R"(#tag Window
Begin Window MainWindow
   Height          =   400
End
#tag EndWindow

#tag WindowCode
	#tag Event
		Sub Opening()
		  Update()
		End Sub
	#tag EndEvent
#tag EndWindowCode
)"));
}

// Drags mime data over widget and drops it there, as the platform does; answers whether the
// drop was accepted.
inline bool DropOn(QWidget& widget, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = widget.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    return drop.isAccepted();
}
