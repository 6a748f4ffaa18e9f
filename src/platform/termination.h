// platform/termination.h — SIGTERM, SIGHUP and a closed output pipe end the program in order.
// The handlers only note the signal and raise the stop request (stop_request.h), so that long
// work stops where it would stop for Ctrl+C; the next safe point (a read, a stop check between
// the items of a listing, the end of an evaluation) throws ProgramExit, so that main runs the
// shutdown with its saves and ends with the status a shell expects: 128 + the signal's number,
// or 141 once a write found that its reader went away.
#pragma once

namespace platform {

// Once, at start-up: SIGTERM and SIGHUP interrupt a blocking read (no SA_RESTART); SIGPIPE is
// ignored, so a failed write reports EPIPE instead of killing the program.
void install_termination_handlers();

// 0 while the program may go on; otherwise the exit status it is to end with.
int termination_status();

// A write failed with EPIPE: output stops and no further input is read.
void note_output_closed();
bool output_closed();

void raise_termination_for_tests(int signal_number);
void reset_termination_for_tests();

}  // namespace platform
