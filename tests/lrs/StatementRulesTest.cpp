/*
 * Checks the rules a statement must meet and the conversion of timestamps, without a store or a
 * server. CheckStatement answers with nullopt for a valid statement and with a value for a bad
 * one, so the accept and reject tests are mirror images over tables of JSON texts. The timestamp
 * test parses text into a number and formats that number again, which shows both directions agree
 * on UTC. SCOPED_TRACE names the row in a failure, as all rows share one assertion.
 */
#include "server/lrs/StatementRules.h"

#include <gtest/gtest.h>

using server::lrs::CheckStatement;

TEST(StatementRulesTest, AcceptsTheShapesTheGameSends) {
    // The first text fills most optional parts, with a raw score of 2 inside 0 to 4. The other two
    // cover an agent as object, a group that is identified by its members alone, and a reference
    // to another statement.
    const char* statements[] = {
        R"({"actor":{"objectType":"Agent", "name":"ana", "mbox":"mailto:ana@pupils.example"},"verb":{"id":"https://w3id.org/xapi/tla#scored", "display":{"en-US":"Scored"}},"object":{"id":"https://l.example/question/id=5","definition": {"name": {"en-US":"Q"}}},"context":{"language" : "el","extensions" : {"https://l.example/student":"ana"}},"result":{"success":true,"response" : "yes","score":{"scaled":0.5, "raw":2, "min":0, "max":4}},"timestamp":"2025-12-23T22:59:59Z"})",
        R"({"actor":{"mbox":"mailto:a@b.example"},"verb":{"id":"http://activitystrea.ms/join"},"object":{"objectType":"Agent","mbox":"mailto:c@d.example"}})",
        R"({"actor":{"objectType":"Group","member":[{"mbox":"mailto:a@b.example"}]},"verb":{"id":"urn:x:v"},"object":{"objectType":"StatementRef","id":"6f1c2e7a-0d7e-4b4e-9b1a-2f4a3c9d8e71"}})",
    };
    for (const char* text : statements) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CheckStatement(nlohmann::ordered_json::parse(text)), std::nullopt);
    }
}

TEST(StatementRulesTest, RejectsWhatXapiForbids) {
    struct Row {
        const char* name;
        const char* statement;
    };
    // Apart from the bare array, each row is a valid statement with one thing wrong, so a
    // rejection can be put down to that rule. Keep new rows that way: a second mistake would hide
    // a rule that has stopped working.
    const Row rows[] = {
        {"array", R"([])"},
        {"no actor", R"({"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"}})"},
        {"actor without identifier",
         R"({"actor":{"name":"ana"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"}})"},
        {"two identifiers",
         R"({"actor":{"mbox":"mailto:a@b.c","openid":"http://o.example/"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"}})"},
        {"mbox without mailto",
         R"({"actor":{"mbox":"a@b.c"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"}})"},
        {"verb id not an IRI",
         R"({"actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"completed"},"object":{"id":"http://x.example/a"}})"},
        {"no object", R"({"actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"http://x.example/v"}})"},
        {"object id with a blank",
         R"({"actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a b"}})"},
        {"display not a map",
         R"({"actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"http://x.example/v","display":"done"},"object":{"id":"http://x.example/a"}})"},
        {"bad timestamp",
         R"({"actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"},"timestamp":"23/12/2025"})"},
        {"scaled above one",
         R"({"actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"},"result":{"score":{"scaled":2}}})"},
        {"raw outside min and max",
         R"({"actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"},"result":{"score":{"raw":5,"min":0,"max":4}}})"},
        {"success as text",
         R"({"actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"},"result":{"success":"true"}})"},
        {"extension key not an IRI",
         R"({"actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"},"context":{"extensions":{"student":"a"}}})"},
        {"version 2",
         R"({"version":"2.0.0","actor":{"mbox":"mailto:a@b.c"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"}})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // This asks only that some problem is reported, not which one, so the wording of the
        // messages may change freely.
        EXPECT_NE(CheckStatement(nlohmann::ordered_json::parse(row.statement)), std::nullopt);
    }
}

TEST(StatementRulesTest, TimestampsRoundTripThroughUtc) {
    struct Row {
        const char* text;
        const char* utc;
    };
    // An offset is subtracted to reach UTC: 23:59:59.9 at +01:00 is 22:59:59.900, and 00:30 at
    // -01:00 is 01:30. On the leap day, 23:00 at -02:00 passes midnight and becomes 01:00 on 1
    // March. Output has exactly three decimals: .9 is padded to .900, and .123456 is cut to .123.
    const Row rows[] = {
        {"2025-12-23T22:59:59Z", "2025-12-23T22:59:59.000Z"},
        {"2025-12-23T23:59:59.9+01:00", "2025-12-23T22:59:59.900Z"},
        {"2024-03-01T00:30:00-01:00", "2024-03-01T01:30:00.000Z"},
        {"2024-02-29T23:00:00-02:00", "2024-03-01T01:00:00.000Z"},
        {"1970-01-01T00:00:00.123456Z", "1970-01-01T00:00:00.123Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto millis = server::lrs::ParseTimestamp(row.text);
        // An ASSERT, because the next line dereferences the value.
        ASSERT_TRUE(millis.has_value());
        EXPECT_EQ(server::lrs::FormatTimestamp(*millis), row.utc);
    }
    // These include a month 13, a blank in place of the T, an offset without its colon and a year
    // alone. The parser must refuse them instead of guessing a time.
    for (const char* bad : {"2025-13-01T00:00:00Z", "2025-12-23 10:00:00Z", "2025-12-23T10:00:00+0100", "", "2025"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(server::lrs::ParseTimestamp(bad).has_value());
    }
}
