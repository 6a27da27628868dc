#pragma once

class LabelFixture;

// Opens the fixture's table from a file its user cannot write, so that the table opens
// read-only. Root may write any file, so for root the check runs under an unprivileged real
// user id, which is what the write check asks about.
void OpenReadOnly(LabelFixture& fixture);
