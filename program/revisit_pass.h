#pragma once

namespace temprix {

struct Program;

// The revisit pass over the skipped groups, without a screen: the screens and the plain
// dialogue ask its question their own way and read the groups it names.

// Whether leaving the last group asks about revisiting the skipped groups.
bool RevisitOffered(const Program& p);
// Before the question: the pass takes the listed skips, and from here on a skip is counted
// up from below any count, recorded nowhere, so a later finish goes straight to the results.
void PrepareRevisitQuestion(Program& p);
// Yes: the list in ascending order, the word file from its start, the first entry next.
void StartRevisitPass(Program& p);
// The group the pass visits next (its flags set for the visit), or 0 once the list is
// through: the test then stands at the last group with no skips, ready to finish.
int TakeNextRevisitGroup(Program& p);
// The pass goes on from the group just visited.
void StepRevisitPass(Program& p);
// The test is complete: no pass goes on after it, whichever test comes next.
void EndTestTaking(Program& p);

}  // namespace temprix
