/*
 * Checks regions. RegionTag maps the first four letters of a game ID, in any case, to a bracketed
 * tag. Retag puts that tag at the end of a title and replaces a tag IsTagged recognises.
 * CountDatabase counts games, cheats (the pieces of each name text) and games per region. Counter
 * and Tagger keep state between calls; after any edit of the lists they must give what a fresh
 * count, or a fresh Retag of every title, gives. Tagger also returns the indices of the titles it
 * wrote.
 */
#include "database/regions.h"
#include "tests/support/testmain.h"

#include <functional>

// An edit of a database's titles, cheat-name texts and IDs.
using DatabaseEdit = std::function<void(QStringList&, QStringList&, QStringList&)>;
// Registering the std::function type lets it be a QTest data column.
Q_DECLARE_METATYPE(DatabaseEdit)

class TestRegions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { g::init(); }

    void RegionTag_byPrefix_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("tag");
        QTest::newRow("ULUS") << "ULUS-10001" << "[US]";
        QTest::newRow("UCUS") << "UCUS-98765" << "[US]";
        QTest::newRow("ULES") << "ULES-00001" << "[EU]";
        QTest::newRow("UCES") << "UCES-00002" << "[EU]";
        QTest::newRow("UCAS") << "UCAS-40001" << "[AS]";
        QTest::newRow("ULAS") << "ULAS-42001" << "[AS]";
        QTest::newRow("UCJS") << "UCJS-10001" << "[JP]";
        QTest::newRow("ULJM") << "ULJM-05001" << "[JP]";
        QTest::newRow("ULJS") << "ULJS-00001" << "[JP]";
        QTest::newRow("UCET is beta") << "UCET-00001" << "[BT]";
        QTest::newRow("unknown prefix") << "ULKS-00001" << "[??]";
        QTest::newRow("shorter than four") << "ULU" << "[??]";
        QTest::newRow("empty ID") << "" << "[??]";
        QTest::newRow("prefix only") << "ULJM" << "[JP]";
        QTest::newRow("lower case") << "ulus-10001" << "[US]";
        QTest::newRow("mixed case") << "uCeT-00001" << "[BT]";
        QTest::newRow("prefix must start the ID") << "XULUS-1000" << "[??]";
    }
    void RegionTag_byPrefix()
    {
        QFETCH(QString, id);
        QFETCH(QString, tag);
        QCOMPARE(regions::RegionTag(id), tag);
    }

    void Retag_title_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("retagged");
        QTest::newRow("untagged gains a tag") << "Racer" << "ULUS-10001" << "Racer [US]";
        QTest::newRow("tagged stays as it is") << "Racer [US]" << "ULUS-10001" << "Racer [US]";
        QTest::newRow("changed ID replaces the tag") << "Racer [US]" << "ULES-00001" << "Racer [EU]";
        QTest::newRow("[CH] is replaced") << "Ninja [CH]" << "ULJM-05001" << "Ninja [JP]";
        QTest::newRow("no space before the tag: five go") << "Game[US]" << "UCUS-00001" << "Gam [US]";
        QTest::newRow("unrecognised bracket text is kept") << "Game [KR]" << "ULKS-00001" << "Game [KR] [??]";
        QTest::newRow("empty title") << "" << "UCET-00001" << " [BT]";
        QTest::newRow("title that is only a tag") << "[??]" << "ULUS-10001" << " [US]";
        QTest::newRow("short title untagged") << "Go" << "ULJS-00001" << "Go [JP]";
        QTest::newRow("short ID") << "Odd" << "AB" << "Odd [??]";
        QTest::newRow("lower-case tag counts as tagged") << "Racer [us]" << "ULES-00001" << "Racer [EU]";
        QTest::newRow("lower-case ID") << "Racer" << "ules-00001" << "Racer [EU]";
        QTest::newRow("tag inside the title is left alone") << "[US] Racer" << "ULUS-10001" << "[US] Racer [US]";
        QTest::newRow("five characters with a tag") << "X[JP]" << "ULJM-05001" << " [JP]";
    }
    void Retag_title()
    {
        QFETCH(QString, title);
        QFETCH(QString, id);
        QFETCH(QString, retagged);
        const QString once = regions::Retag(title, id);
        QCOMPARE(once, retagged);
        // Tagging again never adds a second tag.
        QCOMPARE(regions::Retag(once, id), retagged);
    }

    // The title's last four characters must be one of the seven tags, in any case; "US]" is too
    // short.
    void IsTagged_recognisedTags_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("tagged");
        for (const char* tag : {"[US]", "[EU]", "[JP]", "[CH]", "[AS]", "[??]", "[BT]"})
            QTest::newRow(tag) << QStringLiteral("Game ") + QLatin1String(tag) << true;
        QTest::newRow("[KR]") << "Game [KR]" << false;
        QTest::newRow("three characters") << "US]" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("tag without brackets") << "Game US" << false;
        QTest::newRow("lower case") << "Game [jp]" << true;
    }
    void IsTagged_recognisedTags()
    {
        QFETCH(QString, title);
        QFETCH(bool, tagged);
        QCOMPARE(regions::IsTagged(title), tagged);
    }

    // Cheats per game are the separators in its name text plus one, so "" counts 1, ";;" counts 3,
    // and "One;Two;Three" plus "X" counts 4. Every game falls into exactly one of the five region
    // counts, with UCET and short IDs counted as unknown.
    void CountDatabase_counts_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QStringList>("ids");
        // games, codes, usa, europe, japan, asia, unknown
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("no games") << QStringList{} << QStringList{} << QStringList{}
                                  << QList<int>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("cheats are the pieces of the names")
            << QStringList{"A", "B"} << QStringList{"One;Two;Three", "X"}
            << QStringList{"ULUS-00001", "ULES-00001"} << QList<int>{2, 4, 1, 1, 0, 0, 0};
        QTest::newRow("empty pieces count")
            << QStringList{"A"} << QStringList{"One;;Two"} << QStringList{"ULJM-00001"}
            << QList<int>{1, 3, 0, 0, 1, 0, 0};
        QTest::newRow("empty names count one")
            << QStringList{"A"} << QStringList{""} << QStringList{"UCAS-00001"}
            << QList<int>{1, 1, 0, 0, 0, 1, 0};
        QTest::newRow("separators alone count their empty pieces")
            << QStringList{"A", "B"} << QStringList{";", ";;"} << QStringList{"ULUS-00001", "ULUS-00002"}
            << QList<int>{2, 5, 2, 0, 0, 0, 0};
        QTest::newRow("separator at either end")
            << QStringList{"A", "B"} << QStringList{";One", "Two;"} << QStringList{"ULES-00001", "ULES-00002"}
            << QList<int>{2, 4, 0, 2, 0, 0, 0};
        // Seven separators at the first, last and several inner positions of a 100-character name
        // give 8 pieces.
        QString longNames(100, u'a');
        for (int at : {0, 15, 16, 31, 32, 47, 99})
            longNames[at] = u';';
        QTest::newRow("long names, separators at every place of a run")
            << QStringList{"A"} << QStringList{longNames} << QStringList{"ULUS-00001"}
            << QList<int>{1, 8, 1, 0, 0, 0, 0};
        // The 600000 separators go past 65535, so the count must not wrap: 600001 is expected.
        QTest::newRow("more separators than a 16-bit count holds")
            << QStringList{"A"} << QStringList{QString(600000, u';')} << QStringList{"ULUS-00001"}
            << QList<int>{1, 600001, 1, 0, 0, 0, 0};
        QTest::newRow("UCET and short IDs are other")
            << QStringList{"A", "B", "C"} << QStringList{"a", "b", "c"}
            << QStringList{"UCET-00001", "UL", "ULKS-00001"} << QList<int>{3, 3, 0, 0, 0, 0, 3};
        QTest::newRow("every region, any case")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}
            << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i"}
            << QStringList{"UCUS-1", "ulus-2", "UCES-3", "ULES-4", "UCJS-5", "ULJS-6", "uljm-7", "ULAS-8", "UCAS-9"}
            << QList<int>{9, 9, 2, 2, 3, 2, 0};
    }
    void CountDatabase_counts()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, descriptions);
        QFETCH(QStringList, ids);
        QFETCH(QList<int>, counts);
        const regions::DatabaseCounts c = regions::CountDatabase(titles, descriptions, ids);
        const QList<int> got{c.games, c.codes, c.usa, c.europe, c.japan, c.asia, c.unknown};
        QCOMPARE(got, counts);
        // Every game is counted in exactly one region.
        QCOMPARE(c.usa + c.europe + c.japan + c.asia + c.unknown, c.games);
    }

    // A counter that counted a database before gives, after any edit of it,
    // what a fresh count of the edited database gives.
    void Counter_afterAnEdit_countsAsAFreshCount_data()
    {
        using Edit = DatabaseEdit;
        QTest::addColumn<Edit>("edit");
        QTest::newRow("nothing changed") << Edit([](QStringList&, QStringList&, QStringList&) {});
        // d[0] becomes a name text with the same number of pieces but new text.
        QTest::newRow("a cheat renamed") << Edit([](QStringList&, QStringList& d, QStringList&) {
            d[0] = QStringLiteral("One;Renamed;Three");
        });
        QTest::newRow("a cheat added in place") << Edit([](QStringList&, QStringList& d, QStringList&) {
            d[1] += QStringLiteral(";New");
        });
        // d[0][3] already holds ';', so the text is written through a non-const index without its
        // value changing.
        QTest::newRow("a character written in place") << Edit([](QStringList&, QStringList& d, QStringList&) {
            d[0][3] = u';';
        });
        // "ULKS-00001" becomes "ULJM-00001", moving that game from unknown to Japan while every
        // list keeps its size.
        QTest::newRow("an ID changed in place") << Edit([](QStringList&, QStringList&, QStringList& i) {
            i[2][2] = u'J';
            i[2][3] = u'M';
        });
        QTest::newRow("a game added") << Edit([](QStringList& t, QStringList& d, QStringList& i) {
            t << QStringLiteral("D");
            d << QStringLiteral("a;b");
            i << QStringLiteral("UCAS-00001");
        });
        QTest::newRow("the first game removed") << Edit([](QStringList& t, QStringList& d, QStringList& i) {
            t.removeAt(0);
            d.removeAt(0);
            i.removeAt(0);
        });
        QTest::newRow("two games swapped") << Edit([](QStringList& t, QStringList& d, QStringList& i) {
            t.swapItemsAt(0, 2);
            d.swapItemsAt(0, 2);
            i.swapItemsAt(0, 2);
        });
        QTest::newRow("all games removed") << Edit([](QStringList& t, QStringList& d, QStringList& i) {
            t.clear();
            d.clear();
            i.clear();
        });
        QTest::newRow("a title renamed") << Edit([](QStringList& t, QStringList&, QStringList&) {
            t[1] = QStringLiteral("Renamed [EU]");
        });
    }

    void Counter_afterAnEdit_countsAsAFreshCount()
    {
        using Edit = DatabaseEdit;
        QFETCH(Edit, edit);
        QStringList titles{"A [US]", "B [EU]", "C [??]"};
        // The start lists hold 3 + 1 + 3 = 7 cheats.
        QStringList descriptions{"One;Two;Three", "X", ";;"};
        QStringList ids{"ULUS-00001", "ULES-00001", "ULKS-00001"};
        regions::Counter counter;
        const regions::DatabaseCounts before = counter.Count(titles, descriptions, ids);
        QCOMPARE(before.codes, 7);

        // The edit changes the lists the counter saw before, in place.
        edit(titles, descriptions, ids);

        const regions::DatabaseCounts fresh = regions::CountDatabase(titles, descriptions, ids);
        const regions::DatabaseCounts again = counter.Count(titles, descriptions, ids);
        const QList<int> expected{fresh.games, fresh.codes, fresh.usa, fresh.europe, fresh.japan, fresh.asia, fresh.unknown};
        const QList<int> got{again.games, again.codes, again.usa, again.europe, again.japan, again.asia, again.unknown};
        QCOMPARE(got, expected);
    }

    // Tagging again after any of those edits gives what a fresh tagging
    // gives, and writes only the titles it changed.
    void Tagger_afterAnEdit_tagsAsAFreshTagging_data() { Counter_afterAnEdit_countsAsAFreshCount_data(); }
    void Tagger_afterAnEdit_tagsAsAFreshTagging()
    {
        using Edit = DatabaseEdit;
        QFETCH(Edit, edit);
        QStringList titles{"A", "B [EU]", "C [US]"};
        QStringList descriptions{"One;Two;Three", "X", ";;"};
        QStringList ids{"ULUS-00001", "ULES-00001", "ULKS-00001"};
        regions::Tagger tagger;
        // A fresh tagger reports all three titles, including the one it left unchanged. Asked
        // again right away, it reports none.
        QCOMPARE(tagger.Tag(titles, ids), (QList<qsizetype>{0, 1, 2}));
        QCOMPARE(titles, (QStringList{"A [US]", "B [EU]", "C [??]"}));
        QCOMPARE(tagger.Tag(titles, ids), QList<qsizetype>());

        edit(titles, descriptions, ids);
        QStringList fresh;
        for (qsizetype i = 0; i < titles.size(); ++i)
            fresh << regions::Retag(titles.at(i), ids.at(i));
        // A copy of the edited titles, used to tell which ones the tagging must change.
        const QStringList edited = titles;

        const QList<qsizetype> written = tagger.Tag(titles, ids);
        QCOMPARE(titles, fresh);
        // Every title whose fresh retag differs from its edited text must be among the reported
        // indices; other indices may be reported too.
        for (qsizetype i = 0; i < titles.size(); ++i) {
            if (fresh.at(i) != edited.at(i))
                QVERIFY2(written.contains(i), qPrintable(QString::number(i)));
        }
    }

    // A fresh tagger, as a new place to show the titles has, writes every
    // title, none of them written there yet.
    void Tagger_fresh_writesEveryTitle()
    {
        QStringList titles{"A", "B"};
        const QStringList ids{"ULUS-00001", "ULES-00001"};
        const QList<qsizetype> every{0, 1};
        regions::Tagger first;
        // Each tagger keeps its own record: the second reports both titles even though the first
        // already tagged them, and the first still reports none afterwards.
        QCOMPARE(first.Tag(titles, ids), every);
        QCOMPARE(first.Tag(titles, ids), QList<qsizetype>());

        regions::Tagger second;
        QCOMPARE(second.Tag(titles, ids), every);
        QCOMPARE(second.Tag(titles, ids), QList<qsizetype>());
        QCOMPARE(first.Tag(titles, ids), QList<qsizetype>());
        QCOMPARE(titles, (QStringList{"A [US]", "B [EU]"}));
    }

    // g::init starts afresh: the count of the last database holds none of
    // its strings any more.
    void GInit_letsGoOfTheLastCount()
    {
        // Made at run time: a literal's text is never its own.
        QStringList titles{QString::fromLatin1("A [US]")};
        QStringList descriptions{QString::fromLatin1("One;Two")};
        QStringList ids{QString::fromLatin1("ULUS-00001")};
        // After the count, the name and ID strings are shared with copies g::counted keeps, so
        // they are not detached.
        QCOMPARE(g::counted.Count(titles, descriptions, ids).codes, 2);
        QVERIFY(!descriptions.at(0).isDetached());
        QVERIFY(!ids.at(0).isDetached());

        // After g::init they are detached again, so g::counted holds none of them, and a new count
        // still gives 2.
        g::init();
        QVERIFY(descriptions.at(0).isDetached());
        QVERIFY(ids.at(0).isDetached());
        QCOMPARE(g::counted.Count(titles, descriptions, ids).codes, 2);
    }
};

ZEMBRIN_TEST_MAIN(TestRegions)
#include "tst_regions.moc"
