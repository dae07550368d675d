# The number of parallel build and test jobs, from one variable: KELVO_JOBS when set, otherwise the
# processor count capped at 8 (more rarely pays on the shared build and test machines). Sourced by
# setup.sh, test.sh and cross-test.sh.
if [ -z "${KELVO_JOBS:-}" ]; then
  KELVO_JOBS=$(nproc)
  [ "$KELVO_JOBS" -gt 8 ] && KELVO_JOBS=8
fi
export KELVO_JOBS
