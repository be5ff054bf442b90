// The steps an edit can be taken back through, and forward again: pure, so
// that node's test runner checks it without a browser. A step is any object
// with a `key`; two steps of one key are the same step.

// Steps kept behind the present one; the oldest go first.
export const kHistorySteps = 200;

export class History {
  #past = [];
  #present = null;
  #future = [];

  constructor(limit = kHistorySteps) {
    this.limit = limit;
  }

  get present() {
    return this.#present;
  }

  get canUndo() {
    return this.#past.length > 0;
  }

  get canRedo() {
    return this.#future.length > 0;
  }

  // Takes `step` as the one now shown. A step of another key follows the
  // present one and drops those undone; one of the present key replaces it,
  // keeping its place.
  record(step) {
    if (this.#present !== null && this.#present.key === step.key) {
      this.#present = step;
      return;
    }
    if (this.#present !== null) this.#past.push(this.#present);
    if (this.#past.length > this.limit) this.#past.shift();
    this.#present = step;
    this.#future = [];
  }

  // The step before the present one, now present; undefined at the first.
  undo() {
    if (!this.canUndo) return undefined;
    this.#future.push(this.#present);
    this.#present = this.#past.pop();
    return this.#present;
  }

  // The step undone last, present again; undefined when none is.
  redo() {
    if (!this.canRedo) return undefined;
    this.#past.push(this.#present);
    this.#present = this.#future.pop();
    return this.#present;
  }
}
