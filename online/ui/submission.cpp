/*
 * Drives the Submit Cheat form's traffic. GenerateVerify stores the code to copy in g::ran1 and
 * g::ran2. The submit action checks the code, gathers the form's cells and sends a GET to the
 * submission URL. The submitCheat callbacks report progress, failure or success. Success resets
 * the description and values and draws a new code, so one code serves only one accepted
 * submission.
 */
#include "mainwindow/mainwindow.h"

#include "database/g.h"
#include "online/server.h"
#include "online/submissionform.h"
#include "platform/ui/listbox.h"

#include <QLabel>
#include <QLineEdit>

void mainWindow::GenerateVerify()
{
    g::ran1 = DrawVerificationNumber();
    g::ran2 = DrawVerificationNumber();
    submit_veriCode->setText(VerificationCodeText(g::ran1, g::ran2));
}

void mainWindow::submit_submitButton_Action()
{
    if (!VerificationCodeAccepted(submit_veriField->text(), g::ran1, g::ran2)) {
        ReportStatus(StatusKind::error, QStringLiteral("Error: Please copy the verification code exactly as shown."));
        return;
    }
    QStringList rows;
    // LastIndex is the last row's index, hence the <=; only column 0 of each row is sent.
    for (int n = 0; n <= submit_values->LastIndex(); ++n)
        rows.append(submit_values->Cell(n, 0));
    const SubmissionForm form = BuildSubmissionForm(submit_id->Cell(0, 0), submit_title->Cell(0, 0),
                                                    submit_description->Cell(0, 0), rows);
    // The whole form travels in the URL's query, and no body is sent.
    submitCheat->Get(SubmissionUrl(EncodeFormQuery(form)));
}

void mainWindow::submitCheat_Error(int)
{
    ReportStatus(StatusKind::error, QStringLiteral("Error: Could not submit cheat."));
}

bool mainWindow::submitCheat_SendProgress(qint64, qint64)
{
    ReportStatus(StatusKind::pending, QStringLiteral("Submitting... Please Wait..."));
    return false;
}

void mainWindow::submitCheat_PageReceived(const QString&, int httpStatus, const HttpHeaders&)
{
    // A refused submission keeps the form and the code for another try.
    if (!SubmissionAccepted(httpStatus)) {
        ReportStatus(StatusKind::error, QStringLiteral("Error: Could not submit cheat."));
        return;
    }
    ReportStatus(StatusKind::success, QStringLiteral("Cheat submitted successfully!"));
    submit_description->SetCell(0, 0, QStringLiteral("Untitled Description"));
    submit_values->DeleteAllRows();
    submit_values->AddRow(QStringLiteral("0x00000000 0x00000000"));
    submit_veriField->setText(QString());
    GenerateVerify();
}
