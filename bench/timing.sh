# Helpers of the benchmark scripts that time whole processes (POSIX sh):
# sourced by run_tool.sh and run_firmware.sh.

now() { date +%s%N; }

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs the command "$@" once and prints its wall time in microseconds.
timed() {
    start=$(now)
    "$@" > /dev/null 2>&1 || true
    end=$(now)
    echo $(((end - start) / 1000))
}
