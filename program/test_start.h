#pragma once

namespace temprix {

struct Program;

// The way into the test, without a screen: the screens and the plain dialogue ask the
// name their own way in between.

enum class TestWay { Results, QuickEntry, WordGroups };

// A finished test shows its results again; else the test is dated today, and the answer
// says whether the taker's name is asked first (a new test taken on the screen).
bool TestFinished(const Program& p);
bool DateTestAndAskName(Program& p);
// The test is under way and unsaved; quick entry or the word groups take it.
TestWay EnterTest(Program& p);
// Quick entry moves currentGroup without reading the word file; when the word groups take
// over again, the group in memory must be brought to currentGroup, so that the words shown
// belong to the marks shown. True when that reading is needed.
bool WordFileOutOfStep(const Program& p);
void BringWordFileInStep(Program& p);

}  // namespace temprix
