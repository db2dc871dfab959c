#pragma once

// The cheat submission as text: the verification code, the form of 48 keys
// and its encoding into the query of the request.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One half of a verification code: 1000 to 9999 from a freshly seeded generator.
int DrawVerificationNumber();

// "1234-5678" for ran1 1234 and ran2 5678.
QString VerificationCodeText(int ran1, int ran2);

// The typed code holds exactly one "-", two halves of 4 characters each, and
// the halves read as the numbers ran1 and ran2.
bool VerificationCodeAccepted(const QString& typed, int ran1, int ran2);

// Key/value pairs in the order they are sent.
using SubmissionForm = QList<QPair<QString, QString>>;

// code, title, descr, the 20 ind/val pairs (rows 0 and 10 first, then 1 and
// 11, ...), comment, author, enable, approve, Submit. A missing row sends
// "0" and "0"; a row of fewer than two words sends its missing words empty;
// words after the second are not sent.
SubmissionForm BuildSubmissionForm(const QString& id, const QString& title,
                                   const QString& description, const QStringList& valueRows);

// Escapes the characters % & = , / \ ] [ { } ` ~ - _ ( ) * ^ $ # ! + and
// every control character (0x00 to 0x1F, 0x7F) as "%XX", sends a space as
// "+", and every character outside ASCII as its escaped UTF-8 bytes.
// Everything else passes unchanged.
QString EncodeFormText(const QString& text);

// "key=value&key=value...", each key and value encoded.
QString EncodeFormQuery(const SubmissionForm& form);

// Whether the server's reply to a submission took it: a 2xx status.
bool SubmissionAccepted(int httpStatus);
