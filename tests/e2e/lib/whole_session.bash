# The whole session both window tests type, as X key names in the array `session`:
# every kind of key the program takes.
#
# The star starts on line 1, the player's name. Lines: 2..4 and 6..9 the header, 10 the
# crew member, 13 the birth date, 14 face and cap, 26 the medals, 27 the mission, 28..31
# the mission's values. Help ends with Escape where there is a help screen; without
# one the Escape asks the save question, which ignores the second F10.

repeat_key() {
    local i
    for ((i = 0; i < $2; ++i)); do
        printf '%s\n' "$1"
    done
}

mapfile -t session < <(
    printf '%s\n' space D E M O Return
    printf '%s\n' Right plus minus minus Left
    printf '%s\n' Down plus plus Down minus
    repeat_key Down 7
    printf '%s\n' KP_Add KP_Add KP_Subtract plus P P M
    repeat_key Down 3
    printf '%s\n' Tab Tab plus Down Tab minus
    repeat_key Down 12
    printf '%s\n' Tab Tab plus Down plus M Down plus Down minus minus Left
    repeat_key Up 12
    printf '%s\n' plus K a t e Return F10
    printf '%s\n' Down plus F1 Escape F10
)
