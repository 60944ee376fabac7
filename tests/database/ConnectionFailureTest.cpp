#include "database/ConnectionFailure.h"
#include "database/SqlSession.h"
#include "sdk/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionFailureTest, WhatTheClientLibrarySaysBecomesOneSentence) {
    const QUrl address("postgresql://bob:secret@db.example:5433/shop");
    const struct {
        const char* report;
        const char* sentence;
    } cases[] = {
        {"connection to server at \"db.example\" (10.0.0.5), port 5433 failed: FATAL:  password "
         "authentication "
         "failed for user \"bob\"\n",
         "The database server db.example:5433 refused the password of bob."},
        {"connection to server at \"db.example\", port 5433 failed: fe_sendauth: no password supplied\n",
         "The database server db.example:5433 wants a password for bob: put it in ~/.pgpass or PGPASSWORD."},
        {"connection to server at \"db.example\", port 5433 failed: Connection refused\n\tIs the server "
         "running "
         "on that host and accepting TCP/IP connections?\n",
         "The database server db.example:5433 cannot be reached: check the address and that the server is "
         "running."},
        {"connection to server at \"db.example\", port 5433 failed: FATAL:  database \"shop\" does not "
         "exist\n",
         "The database server db.example:5433 has no database shop."},
        {"connection to server at \"db.example\", port 5433 failed: FATAL:  role \"bob\" does not exist\n",
         "The database server db.example:5433 does not know the user bob."},
        {"FATAL:  sorry, too many clients already\nmore", "The database server db.example:5433 refused the "
                                                          "connection: sorry, too many clients already."},
    };
    for (const auto& failure : cases)
        EXPECT_EQ(ConnectionFailure::Sentence(address, failure.report).toStdString(), failure.sentence);
}

TEST(ConnectionFailureTest, AnUnreachableServerIsOneSentenceWithoutThePassword) {
    try {
        SqlSession::Open("postgresql://bob:secret@127.0.0.1:1/shop");
        FAIL() << "nothing listens on port 1";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.description,
                  "The database server 127.0.0.1:1 cannot be reached: check the address and "
                  "that the server is running.");
    }
}

} // namespace
