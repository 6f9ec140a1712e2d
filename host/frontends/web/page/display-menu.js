// The Display menu tells, for the file that is open, which display classes
// show its chart and in which mode, and why the others stop at the error
// screen (or, for a file that leaves the mode to the program, at the screen
// that says no graphics mode could be set). Which class shows the chart is
// what a run of the program on it does; the classes, their names in the
// menu and the modes each has come from the program's own display-class
// table.
"use strict";

window.molvenDisplayMenu = (() => {
    const select = document.getElementById("display-class");
    const note = document.getElementById("display-note");
    let labels = {};

    // The menu's entries, in the table's order.
    function fill(table) {
        labels = Object.fromEntries(table.classes.map((entry) => [entry.name, entry.title]));
        select.replaceChildren(...table.classes.map((entry) => new Option(entry.title, entry.name)));
    }

    const list = (items) => items.length < 2 ? items.join("") :
        items.slice(0, -1).join(", ") + " and " + items.at(-1);

    // Modes as runs: 0-2, 7-13.
    function modeRuns(modes) {
        const runs = [];
        for (const mode of modes) {
            const last = runs.at(-1);
            if (last && last[1] === mode - 1) last[1] = mode;
            else runs.push([mode, mode]);
        }
        return runs.map(([from, to]) => from === to ? `${from}` : `${from}-${to}`).join(", ");
    }

    // Why the class chosen cannot show the file, and which classes can.
    function explanation(facts, table, chosen) {
        const modes = table.classes.find((entry) => entry.name === chosen).modes;
        const suiting = [...select.options].map((option) => option.value).filter((name) => facts.fits[name] !== 0)
            .map((name) => labels[name]);
        const others = suiting.length ? ` ${list(suiting)} can show it.` : "";
        if (facts.mode === 0) {
            return `${labels[chosen]} has none of the graphics modes ${list(table.modeCandidates.map(String))} ` +
                `that this file leaves the program to choose from (its modes: ${modeRuns(modes)}), so the ` +
                `program says that no graphics screen can be shown.${others}`;
        }
        const fault = facts.faults[chosen];
        const faultName = fault ? `"${facts.faultTexts[fault]}" (fault ${fault})` : "";
        if (!modes.includes(facts.mode)) {
            return `${labels[chosen]} has no mode ${facts.mode} (its modes: ${modeRuns(modes)}): setting it is ` +
                `${faultName || "refused"}, and the program stops at its error screen.` +
                (others || " No display class has that mode.");
        }
        if (fault) {
            return `${labels[chosen]} can set mode ${facts.mode}, but drawing this file's chart in it raises ` +
                `${faultName}, and the program stops at its error screen.${others}`;
        }
        return `The program stops before the chart of this file on ${labels[chosen]}: its screen says why.${others}`;
    }

    // facts: what the program says of the open file (null: none is open).
    function describe(facts, table) {
        for (const option of select.options) {
            const fit = facts && facts.opened ? facts.fits[option.value] : undefined;
            option.text = labels[option.value] +
                (fit === undefined ? "" : fit !== 0 ? ` (mode ${fit})` : facts.mode === 0 ? " (no graphics)" :
                    facts.faults[option.value] ? " (error screen)" : " (no chart)");
        }
        const chosen = select.value;
        const cannot = facts && facts.opened && facts.fits[chosen] === 0;
        note.textContent = cannot ? explanation(facts, table, chosen) : "";
        note.hidden = !cannot;
    }

    return { fill, describe };
})();
